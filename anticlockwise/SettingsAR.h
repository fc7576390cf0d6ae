// The anticlockwise program's own values, all in one place: its files, its
// banner lines, its check times and redraw windows, its validation verdicts,
// its rotation sense, offset, circuit seed and display settings. The road
// hands them to the shared phases of common/.
#pragma once

#include "common/CircuitBuild.h"
#include "common/EdgeChecks.h"
#include "common/EdgeValidationLoop.h"
#include "common/Normalisation.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

namespace ar {

// Files, in the working directory.
constexpr const char* kPolygonFile = "DataPellorin-AR.txt";
constexpr const char* kSoundFile = ".\\Lirenne.wav";
constexpr const char* kDumpFile = "DataPellorin_AR.txt";  // written only by WritePolToFile

// Banner: colour of the title, rotation line and author credit; the lines of
// this program and the left ends of the two that move.
constexpr int kBannerUpperColor = LIGHTCYAN;
constexpr const char* kRotationLine = " - anticlockwise rotation - \n";
constexpr int kRotationX = 552;
constexpr const char* kSongLine = " Song : Lirenne ( adapted solo version )\n";
constexpr int kSongX = 362;
constexpr const char* kDateline = " Linz, December 2026 \n";

// Edge checks: blink times (ms) and the input polyline each redraws afterwards.
constexpr EdgeCheckTimes kCrossedTimes = {.ShowTime = 1000, .LastShowTime = 3000, .EraseTime = 600, .RedrawBack = 50};
constexpr EdgeCheckTimes kSharedTimes = {
    .ShowTime = 1000, .LastShowTime = 3500, .EraseTime = 800, .RedrawBack = kNoRedraw};
constexpr EdgeCheckTimes kTouchedTimes = {.ShowTime = 1000, .LastShowTime = 3500, .EraseTime = 800, .RedrawBack = 50};
constexpr EdgeCheckTimes kOverlapTimes = {
    .ShowTime = 1000, .LastShowTime = 3500, .EraseTime = 800, .RedrawBack = kNoRedraw};
constexpr int kSharedBlinkSense = kBlinkOppositeWays;

// Edge validation: ms after each 2-pixel step of the drawing and of the
// erasing; per check (EdgeIntersection, SharedEdge, TouchedEdge,
// OverlapVertex) and kind (vertical, horizontal) whether a rejection asks for
// a WHITE redraw and how far back it goes.
constexpr int kDrawDelayVertical = 18;
constexpr int kDrawDelayHorizontal = 17;
constexpr int kEraseDelay = 21;
inline constexpr char kVerdict[4][2] = {{'n', 'n'}, {'y', 'y'}, {'y', 'y'}, {'y', 'n'}};
inline constexpr int kRedrawBack[4][2] = {{0, 0}, {30, 35}, {30, 140}, {125, 0}};
constexpr bool kRejectionRedraws = kRedrawCollectedChain;

// Orientation, offset polygon and circuit.
constexpr int kRotationSense = kSenseAnticlockwise;
constexpr int kStartOffset = -Xgrid;  // the offset polygon lies inside
constexpr bool kOffsetDrawnAtOnce = true;
constexpr char kCircuitSeed = kSeedOnOffset;
constexpr const char* kRetraceStopTags = "";  // the offset re-trace backs up over any point
constexpr char kListMode = 'a';  // the mode of the circuit list routines; a carriage return would skip them

// Display: a mosaic tile along every edge but the last; leaving Mosaic mode
// widens the pen before the circuit is erased and erases the tiles with a
// 1-pixel outline.
constexpr int kEdgesWithoutTile = 1;
constexpr bool kWidePenBeforeCircuitErase = true;
constexpr int kTileErasePen = 1;

}  // namespace ar
