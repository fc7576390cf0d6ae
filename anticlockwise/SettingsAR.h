// The anticlockwise program's own values, all in one place: its files, its
// banner lines, its check blinks, times and redraw windows, its validation
// verdicts, its grid step, rotation sense, offset, circuit seed and display
// settings. The road hands them to the shared phases of common/; its four
// edge checks are the shared ones bound to its check settings.
#pragma once

#include "common/Banner.h"
#include "common/CircuitBuild.h"
#include "common/EdgeChecks.h"
#include "common/EdgeValidationLoop.h"
#include "common/KeyLoop.h"
#include "common/Normalisation.h"
#include "common/OffsetPolygon.h"
#include "common/ResultDisplay.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

namespace ar {

// Files, in the working directory.
constexpr const char* kPolygonFile = "DataPellorin-AR.txt";
constexpr const char* kSoundFile = ".\\Lirenne.wav";
constexpr const char* kDumpFile = "DataPellorin_AR.txt";  // written only by WritePolToFile

// Banner: colour of the title, rotation line and author credit; the lines of
// this program and the left ends of the two that move; shown 8000 ms, then
// erased, and 1000 ms more before the road goes on.
constexpr int kBannerUpperColor = LIGHTCYAN;
constexpr const char* kRotationLine = " - anticlockwise rotation - \n";
constexpr int kRotationX = 552;
constexpr const char* kSongLine = " Song : Lirenne ( adapted solo version )\n";
constexpr int kSongX = 362;
constexpr const char* kDateline = " Linz, December 2026 \n";
inline constexpr BannerSettings kBanner = {
    .UpperColor = kBannerUpperColor,
    .RotationLine = kRotationLine,
    .RotationX = kRotationX,
    .SongLine = kSongLine,
    .SongX = kSongX,
    .Dateline = kDateline,
    .ShownTime = 8000,
    .ErasedTime = 1000,
};

// Edge checks: how often a conflict blinks its message, the blink times (ms;
// the last showing is the longer one), the input polyline each redraws
// afterwards, and the crosses that mark a repeated vertex (arm 10, the
// message alone with the GREEN cross for 800 ms first).
inline constexpr EdgeCheckSettings kEdgeChecking = {
    .Blinks = 3,
    .Crossed = {.ShowTime = 1000, .LastShowTime = 3000, .EraseTime = 600, .RedrawBack = 50},
    .Shared = {.ShowTime = 1000, .LastShowTime = 3500, .EraseTime = 800, .RedrawBack = kNoRedraw},
    .Touched = {.ShowTime = 1000, .LastShowTime = 3500, .EraseTime = 800, .RedrawBack = 50},
    .Overlap = {.ShowTime = 1000, .LastShowTime = 3500, .EraseTime = 800, .RedrawBack = kNoRedraw},
    .SharedBlinkSense = kBlinkOppositeWays,
    .OverlapMark = {.CrossArm = 10, .MessageLead = 800},
};

// The program's four checks under their own names, and in the order the
// validation calls them.
inline constexpr auto& EdgeIntersection = EdgeChecksWith<kEdgeChecking>::EdgeIntersection;
inline constexpr auto& SharedEdge = EdgeChecksWith<kEdgeChecking>::SharedEdge;
inline constexpr auto& TouchedEdge = EdgeChecksWith<kEdgeChecking>::TouchedEdge;
inline constexpr auto& OverlapVertex = EdgeChecksWith<kEdgeChecking>::OverlapVertex;
inline constexpr auto& kEdgeChecks = EdgeChecksWith<kEdgeChecking>::InOrder;

// Edge validation: ms after each 2-pixel step of the drawing and of the
// erasing; the colour each check shows its conflict in; per check
// (EdgeIntersection, SharedEdge, TouchedEdge, OverlapVertex) and kind
// (vertical, horizontal) whether a rejection asks for a WHITE redraw and how
// far back it goes (over the collected chain).
constexpr EdgeValidationSettings kValidation = {
    .DrawDelayVertical = 18,
    .DrawDelayHorizontal = 17,
    .EraseDelay = 21,
    .ConflictColor = {LIGHTRED, YELLOW, LIGHTMAGENTA, LIGHTCYAN},
    .Rejection = {{.Verdict = {'n', 'n'}, .Back = {0, 0}},
                  {.Verdict = {'y', 'y'}, .Back = {30, 35}},
                  {.Verdict = {'y', 'y'}, .Back = {30, 140}},
                  {.Verdict = {'y', 'n'}, .Back = {125, 0}}},
    .RedrawInput = kRedrawCollectedChain,
};

// Grid step (pixels): the offset polygon's distance from the polygon and the
// width of a tooth, in x and in y.
constexpr int Xgrid = 12;
constexpr int Ygrid = 12;

// Orientation, offset polygon and circuit. The polygon runs anticlockwise, so
// its offset polygon lies inside it: the start vertex's offset vertex is up
// and to the left of it.
constexpr int kRotationSense = kSenseAnticlockwise;
inline constexpr OffsetSettings kOffset = {.Xgrid = Xgrid, .Ygrid = Ygrid, .StartVertexCorner = kCornerUpLeft};
constexpr bool kOffsetDrawnAtOnce = true;
inline constexpr CircuitSettings kCircuit = {.Seed = kSeedOnOffset, .Xgrid = Xgrid, .Ygrid = Ygrid};
constexpr const char* kRetraceStopTags = "";  // the offset re-trace backs up over any point
constexpr char kListMode = 'a';  // the mode of the circuit list routines; a carriage return would skip them

// Result display: the circuit blinks three times (shown 600 ms, erased 600
// ms; the third showing stays), the empty-input message three times (shown
// 300 ms, erased 300 ms; the third showing stays), and the help line follows
// after 2000 ms.
inline constexpr ResultDisplaySettings kResultDisplay = {
    .Circuit = {.Blinks = 3, .ShowTime = 600, .EraseTime = 600},
    .EmptyInput = {.Blinks = 3, .ShowTime = 300, .EraseTime = 300},
    .HelpLinePause = 2000,
};

// Display: a mosaic tile along every edge but the last; leaving Mosaic mode
// widens the pen before the circuit is erased and erases the tiles with a
// 1-pixel outline.
inline constexpr KeyLoopSettings kKeyLoop = {
    .EdgesWithoutTile = 1,
    .WidePenBeforeCircuitErase = true,
    .TileErasePen = 1,
};

}  // namespace ar
