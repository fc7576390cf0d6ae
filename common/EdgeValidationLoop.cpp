#include <cstdio>

#include "common/EdgeValidationLoop.h"
#include "common/Geometry.h"
#include "common/Tables.h"
#include "common/WindowArea.h"
#include "kit/bgikit.h"

namespace {

EdgeVerdictWatcher gVerdictWatcher = nullptr;

void TellWatcher(int i, int rejectingCheck, int j)
{
    if (gVerdictWatcher)
        gVerdictWatcher(i, rejectingCheck, j);
}

// One move of the animation: 2 pixels toward the target, the last one
// stopping on it (an odd length would otherwise never arrive).
short StepToward(short from, short to)
{
    const int left = to - from;
    if (left >= 2)
        return static_cast<short>(from + 2);
    if (left <= -2)
        return static_cast<short>(from - 2);
    return to;
}

// The animation's pen: where its last step ended, and whether the kit's
// current position lags behind that point because steps outside the window
// were left out.
struct AnimationPen {
    int x, y;
    bool lagging;
};

// One step of an animation: a line from the pen to (x, y) followed by `ms` of
// delay when the line touches the window; when it lies wholly outside,
// nothing is drawn and no time passes, so that a polygon far off the window
// costs no waiting.
void AnimationStep(AnimationPen& pen, int x, int y, int ms)
{
    if (LineTouchesWindow(pen.x, pen.y, x, y)) {
        if (pen.lagging)
            moveto(pen.x, pen.y);
        lineto(x, y);
        delay(ms);
        pen.lagging = false;
    } else {
        pen.lagging = true;
    }
    pen.x = x;
    pen.y = y;
}

// Brings the kit's current position to the pen's.
void SettlePen(AnimationPen& pen)
{
    if (pen.lagging)
        moveto(pen.x, pen.y);
    pen.lagging = false;
}

// A horizontal or vertical input edge: its ends, its kind, and the
// coordinate (0 for x, 1 for y) that changes along it.
struct Edge {
    const short* from;
    const short* to;
    int kind;
    int axis;
};

// Classifies the edge from -> to; false for an oblique edge, which is not
// drawn, tested or collected.
bool StraightEdge(const short* from, const short* to, Edge& edge)
{
    if (from[0] == to[0])
        edge = {from, to, kVerticalEdge, 1};  // a zero-length edge counts as vertical
    else if (from[1] == to[1])
        edge = {from, to, kHorizontalEdge, 0};
    else
        return false;
    return true;
}

// Animates the edge's line from `start` to `target` along its axis, 2 pixels
// a step, each step followed by `ms` of delay.
void AnimateAlong(const Edge& edge, AnimationPen pen, short start, short target, int ms)
{
    short moving = start;
    // A line wholly outside the window, from the pen through the first step
    // to the target, has no step that draws or waits: the pen goes to the
    // target at once, as the steps would have taken it there.
    if (moving != target) {
        const short first = StepToward(moving, target);
        const bool vertical = edge.kind == kVerticalEdge;
        const int fx = vertical ? edge.from[0] : first, fy = vertical ? first : edge.from[1];
        const int tx = vertical ? edge.from[0] : target, ty = vertical ? target : edge.from[1];
        if (!LineTouchesWindow(pen.x, pen.y, fx, fy) && !LineTouchesWindow(fx, fy, tx, ty)) {
            pen = {tx, ty, true};
            moving = target;
        }
    }
    while (moving != target) {
        moving = StepToward(moving, target);
        if (edge.kind == kVerticalEdge)
            AnimationStep(pen, edge.from[0], moving, ms);
        else
            AnimationStep(pen, moving, edge.from[1], ms);
    }
    SettlePen(pen);
}

// Drawing an edge: WHITE, from its first point to its end point.
void DrawEdge(const Edge& edge, int DrawDelayVertical, int DrawDelayHorizontal)
{
    setcolor(WHITE);
    const int drawDelay = edge.kind == kVerticalEdge ? DrawDelayVertical : DrawDelayHorizontal;
    AnimateAlong(edge, {edge.from[0], edge.from[1], false}, edge.from[edge.axis], edge.to[edge.axis], drawDelay);
}

// Tests the edge ending at VERTEX[i] against the earlier ones, for the
// running numbers 1 .. i-1, each with the checks in their order and each
// check with its colour from ConflictColor. Returns the
// check that reported the first conflict, with its running number in
// `rejectedAt`, or -1 when there is none.
int FirstRejectingCheck(const short VERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                        int IndSharedEdge[], const EdgeCheck Checks[4], const Setting<int> ConflictColor[4], int i,
                        int& rejectedAt)
{
    for (int j = 1; j <= i - 1; ++j)
        for (int c = 0; c < 4; ++c)
            if (Checks[c](VERTEX, XYmin, XYmax, Slope, IndSharedEdge, i, j, ConflictColor[c], Xconst) == -1) {
                rejectedAt = j;
                return c;
            }
    rejectedAt = 0;
    return -1;
}

// Erasing a rejected edge: BLACK, from its end point back; the first line
// starts wherever the failing check left the current position.
void EraseEdge(const Edge& edge, int EraseDelay)
{
    setcolor(BLACK);
    AnimateAlong(edge, {getx(), gety(), false}, edge.to[edge.axis], edge.from[edge.axis], EraseDelay);
}

// The WHITE redraw after a rejection of the edge ending at VERTEX[i]: the
// input polyline VERTEX[i - back] .. VERTEX[i - 1], or the collected chain
// WERTEX[q - back] .. WERTEX[q - 2], both from index 0 when fewer points precede.
void RedrawAfterRejection(const short VERTEX[][2], const short WERTEX[][2], int i, int q, int back, bool RedrawInput)
{
    setcolor(WHITE);
    if (RedrawInput) {
        int first = i - back;
        if (first < 0)
            first = 0;
        moveto(VERTEX[first][0], VERTEX[first][1]);
        for (int k = first; k <= i - 1; ++k)
            lineto(VERTEX[k][0], VERTEX[k][1]);
    } else {
        int first = q - back;
        if (first < 0)
            first = 0;
        moveto(WERTEX[first][0], WERTEX[first][1]);
        for (int k = first + 1; k <= q - 2; ++k)
            lineto(WERTEX[k][0], WERTEX[k][1]);
    }
}

// Collecting the end point of an accepted edge as WERTEX[q].
void CollectPoint(short WERTEX[][2], int& q, const short* to)
{
    WERTEX[q][0] = to[0];
    WERTEX[q][1] = to[1];
    ++q;
}

}  // namespace

void WatchEdgeVerdicts(EdgeVerdictWatcher watcher)
{
    gVerdictWatcher = watcher;
}

void ValidateEdges(const short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                   int IndSharedEdge[], int& J, const EdgeCheck Checks[4], const EdgeValidationSettings& Settings)
{
    WERTEX[0][0] = VERTEX[0][0];
    WERTEX[0][1] = VERTEX[0][1];
    if (J < 1) {
        J = 0;
        return;
    }
    if (J > kLastEntry) {
        std::fprintf(stderr, "ValidateEdges: last index %d beyond the table, only points 0 to %d used\n", J,
                     kLastEntry);
        J = kLastEntry;
    }
    setlinestyle(0, 1, 1);
    for (int k = 1; k <= J; ++k)
        Arena(VERTEX, XYmin, XYmax, Slope, k, Xconst);

    int q = 1;
    for (int i = 1; i <= J;) {
        moveto(VERTEX[i - 1][0], VERTEX[i - 1][1]);
        Edge edge{};
        int used = 1;  // input points this edge takes up
        if (StraightEdge(VERTEX[i - 1], VERTEX[i], edge)) {
            DrawEdge(edge, Settings.DrawDelayVertical, Settings.DrawDelayHorizontal);
            int rejectedAt = 0;
            const int rejectedBy = FirstRejectingCheck(VERTEX, XYmin, XYmax, Slope, IndSharedEdge, Checks,
                                                       Settings.ConflictColor, i, rejectedAt);
            TellWatcher(i, rejectedBy < 0 ? kEdgeAccepted : rejectedBy, rejectedAt);
            if (rejectedBy < 0) {
                CollectPoint(WERTEX, q, edge.to);
            } else {
                EraseEdge(edge, Settings.EraseDelay);
                const RejectionRule& rule = Settings.Rejection[rejectedBy];
                if (rule.Verdict[edge.kind] == 'y')
                    RedrawAfterRejection(VERTEX, WERTEX, i, q, rule.Back[edge.kind], Settings.RedrawInput);
                used = 2;  // the next input point goes with the rejected edge
            }
        } else {
            TellWatcher(i, kEdgeOblique, 0);
        }
        i += used;
    }

    J = q - 1;
    moveto(WERTEX[0][0], WERTEX[0][1]);
    setcolor(LIGHTBLUE);
    for (int k = 1; k <= J; ++k)
        lineto(WERTEX[k][0], WERTEX[k][1]);
}
