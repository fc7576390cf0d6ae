// The clockwise program's own values, all in one place: its files, its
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

namespace cr {

// Files, in the working directory.
constexpr const char* kPolygonFile = "DataPellorin-CR.txt";
constexpr const char* kSoundFile = ".\\Ostravel.wav";
constexpr const char* kDumpFile = "DataPellorin.txt";  // written only by WritePolToFile

// Banner: colour of the title, rotation line and author credit; the lines of
// this program and the left ends of the two that move; shown 8000 ms, then
// erased, and 1000 ms more before the road goes on. The dateline names the
// same place as the anticlockwise program's, with an earlier month and year.
constexpr int kBannerUpperColor = LIGHTBLUE;
constexpr const char* kRotationLine = " - clockwise rotation - \n";
constexpr int kRotationX = 572;
constexpr const char* kSongLine = " Song : Ostravel ( adapted solo version )\n";
constexpr int kSongX = 312;
constexpr const char* kDateline = " Linz, March 2025 \n";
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

// Edge checks: how often a conflict blinks its message, the same blink times
// for all four (ms; the last showing is the longer one), each its own window of
// the input polyline redrawn afterwards; the shared-stretch message blinks
// for edges running the same way; the crosses that mark a repeated vertex
// (arm 10, the message alone with the GREEN cross for 800 ms first).
inline constexpr EdgeCheckSettings kEdgeChecking = {
    .Blinks = 3,
    .Crossed = {.ShowTime = 1500, .LastShowTime = 2600, .EraseTime = 400, .RedrawBack = 50},
    .Shared = {.ShowTime = 1500, .LastShowTime = 2600, .EraseTime = 400, .RedrawBack = kNoRedraw},
    .Touched = {.ShowTime = 1500, .LastShowTime = 2600, .EraseTime = 400, .RedrawBack = 60},
    .Overlap = {.ShowTime = 1500, .LastShowTime = 2600, .EraseTime = 400, .RedrawBack = 120},
    .SharedBlinkSense = kBlinkSameWay,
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
// far back it goes: only a shared stretch does, and it draws the 29 input
// points before the rejected edge's end point again (over the input
// polyline).
constexpr EdgeValidationSettings kValidation = {
    .DrawDelayVertical = 3,
    .DrawDelayHorizontal = 4,
    .EraseDelay = 5,
    .ConflictColor = {LIGHTRED, YELLOW, LIGHTMAGENTA, LIGHTCYAN},
    .Rejection = {{.Verdict = {'n', 'n'}, .Back = {0, 0}},
                  {.Verdict = {'y', 'y'}, .Back = {29, 29}},
                  {.Verdict = {'n', 'n'}, .Back = {0, 0}},
                  {.Verdict = {'n', 'n'}, .Back = {0, 0}}},
    .RedrawInput = kRedrawInputPolyline,
};

// Grid step (pixels): the offset polygon's distance from the polygon and the
// width of a tooth, in x and in y.
constexpr int Xgrid = 12;
constexpr int Ygrid = 12;

// Orientation, offset polygon and circuit. The polygon runs clockwise, so its
// offset polygon lies outside it: the start vertex's offset vertex is down
// and to the right of it.
constexpr int kRotationSense = kSenseClockwise;
inline constexpr OffsetSettings kOffset = {.Xgrid = Xgrid, .Ygrid = Ygrid, .StartVertexCorner = kCornerDownRight};
constexpr bool kOffsetDrawnAtOnce = false;  // first shown by the result display
inline constexpr CircuitSettings kCircuit = {.Seed = kSeedOnVertex, .Xgrid = Xgrid, .Ygrid = Ygrid};

// Result display: the circuit blinks three times (shown 600 ms, erased 600
// ms; the third showing stays), the empty-input message three times (shown
// 300 ms, erased 300 ms; the third showing stays), and the help line follows
// after 2000 ms.
inline constexpr ResultDisplaySettings kResultDisplay = {
    .Circuit = {.Blinks = 3, .ShowTime = 600, .EraseTime = 600},
    .EmptyInput = {.Blinks = 3, .ShowTime = 300, .EraseTime = 300},
    .HelpLinePause = 2000,
};

// Display: a mosaic tile along every edge, the last one included; leaving
// Mosaic mode erases the circuit with the pen as Mosaic mode left it (2
// pixels) and the tiles with a 2-pixel outline.
inline constexpr KeyLoopSettings kKeyLoop = {
    .EdgesWithoutTile = 0,
    .WidePenBeforeCircuitErase = false,
    .TileErasePen = 2,
};

}  // namespace cr
