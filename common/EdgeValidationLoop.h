// Animated drawing and validation of an input polygon, edge by edge.
#pragma once

#include "common/EdgeChecks.h"
#include "common/Setting.h"

// Kinds of a horizontal-or-vertical edge, the column of the verdict tables.
constexpr int kVerticalEdge = 0;
constexpr int kHorizontalEdge = 1;

// What the WHITE redraw after a rejection draws again (RedrawInput below).
constexpr bool kRedrawCollectedChain = false;
constexpr bool kRedrawInputPolyline = true;

// What a rejection by one check asks for, by the kind of the rejected edge
// (kVerticalEdge, kHorizontalEdge).
struct RejectionRule {
    Setting<char> Verdict[2];  // 'y' when the rejection asks for a WHITE redraw
    Setting<int> Back[2];      // how far that redraw goes back
};

// One program's settings of the validation.
//   DrawDelayVertical, DrawDelayHorizontal, EraseDelay: ms after each step
//   ConflictColor[check]: the colour each check shows its conflict in
//   Rejection[check]: per check, in the order of the checks
//   RedrawInput: false redraws the collected chain WERTEX[q-Back] .. WERTEX[q-2],
//                true the input polyline VERTEX[i-Back] .. VERTEX[i-1]
//                (both from index 0 when fewer points precede)
struct EdgeValidationSettings {
    Setting<int> DrawDelayVertical, DrawDelayHorizontal, EraseDelay;
    Setting<int> ConflictColor[4];
    RejectionRule Rejection[4];
    Setting<bool> RedrawInput;
};

// A watcher of the loop's verdicts, for a caller that reports on a polygon
// file (the programs set none): called for every input edge VERTEX[i-1] ->
// VERTEX[i] the loop comes to, after its verdict, with the index into Checks
// of the check that rejected it and the running number j it did so at, or
// kEdgeAccepted or kEdgeOblique (j 0). An edge that leaves a dropped point
// is not tested and not reported. WatchEdgeVerdicts(nullptr) watches none.
constexpr int kEdgeAccepted = -1;
constexpr int kEdgeOblique = -2;
using EdgeVerdictWatcher = void (*)(int i, int rejectingCheck, int j);
void WatchEdgeVerdicts(EdgeVerdictWatcher watcher);

// Draws VERTEX[0..J] edge by edge in WHITE, 2 pixels a step, and tests every
// horizontal or vertical edge with Checks[0..3] (EdgeIntersection,
// SharedEdge, TouchedEdge, OverlapVertex) for the running numbers 1 .. i-1;
// the first -1 rejects the edge: it is erased in BLACK and the next input
// point is dropped with it, and the WHITE redraw that Settings name for that
// check and edge kind follows. Collects point 0 and the end points of
// accepted edges in WERTEX, sets J to the last collected index and draws the
// collected chain in LIGHTBLUE. A step of the drawing or erasing whose line
// lies wholly outside the window draws nothing and takes no delay.
void ValidateEdges(const short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                   int IndSharedEdge[], int& J, const EdgeCheck Checks[4], const EdgeValidationSettings& Settings);
