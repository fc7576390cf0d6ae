#include <cstdio>

#include "../kit/bgikit.h"
#include "EdgeValidationLoop.h"
#include "Geometry.h"
#include "Tables.h"
#include "WindowArea.h"

namespace {

// The colour each check shows its conflict in, in the order of the checks.
const int kConflictColor[4] = {LIGHTRED, YELLOW, LIGHTMAGENTA, LIGHTCYAN};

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

}  // namespace

void ValidateEdges(const short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                   int IndSharedEdge[], int& J, const EdgeCheck Checks[4], int DrawDelayVertical,
                   int DrawDelayHorizontal, int EraseDelay, const char Verdict[4][2], const int Temp[4][2],
                   bool RedrawInput)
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
    int i = 1;
    while (i <= J) {
        const short* from = VERTEX[i - 1];
        const short* to = VERTEX[i];
        moveto(from[0], from[1]);
        int kind;
        if (from[0] == to[0])
            kind = kVerticalEdge;  // a zero-length edge counts as vertical
        else if (from[1] == to[1])
            kind = kHorizontalEdge;
        else {
            ++i;  // oblique: not drawn, tested or collected
            continue;
        }

        setcolor(WHITE);
        const int axis = kind == kVerticalEdge ? 1 : 0;
        const int drawDelay = kind == kVerticalEdge ? DrawDelayVertical : DrawDelayHorizontal;
        AnimationPen pen = {from[0], from[1], false};
        short moving = from[axis];
        while (moving != to[axis]) {
            moving = StepToward(moving, to[axis]);
            if (kind == kVerticalEdge)
                AnimationStep(pen, from[0], moving, drawDelay);
            else
                AnimationStep(pen, moving, from[1], drawDelay);
        }
        SettlePen(pen);

        int rejectedBy = -1;
        for (int j = 1; j <= i - 1 && rejectedBy < 0; ++j)
            for (int c = 0; c < 4; ++c)
                if (Checks[c](VERTEX, XYmin, XYmax, Slope, IndSharedEdge, i, j, kConflictColor[c], Xconst) == -1) {
                    rejectedBy = c;
                    break;
                }

        if (rejectedBy < 0) {
            WERTEX[q][0] = to[0];
            WERTEX[q][1] = to[1];
            ++q;
            ++i;
            continue;
        }

        // Erase from the end point back; the first line starts wherever the
        // failing check left the current position.
        setcolor(BLACK);
        pen = {getx(), gety(), false};
        while (moving != from[axis]) {
            moving = StepToward(moving, from[axis]);
            if (kind == kVerticalEdge)
                AnimationStep(pen, from[0], moving, EraseDelay);
            else
                AnimationStep(pen, moving, from[1], EraseDelay);
        }
        SettlePen(pen);
        const int rejectedEnd = i;
        i += 2;  // the next input point goes with the rejected edge

        if (Verdict[rejectedBy][kind] != 'y')
            continue;
        const int back = Temp[rejectedBy][kind];
        setcolor(WHITE);
        if (RedrawInput) {
            int first = rejectedEnd - back;
            if (first < 0)
                first = 0;
            moveto(VERTEX[first][0], VERTEX[first][1]);
            for (int k = first; k <= rejectedEnd - 1; ++k)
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

    J = q - 1;
    moveto(WERTEX[0][0], WERTEX[0][1]);
    setcolor(LIGHTBLUE);
    for (int k = 1; k <= J; ++k)
        lineto(WERTEX[k][0], WERTEX[k][1]);
}
