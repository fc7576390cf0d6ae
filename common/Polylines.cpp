/*
 * Draws point lists as one path of lineto calls from a moveto; each public routine fixes its own
 * order of setcolor and moveto, and they share LinesTo for the lineto run.
 */
#include "common/Polylines.h"

#include "kit/bgikit.h"

namespace {

void LinesTo(const short P[][2], int from, int last)
{
    // A from past last draws nothing, so a one-point list leaves only the moveto.
    for (int k = from; k <= last; k++)
        lineto(P[k][0], P[k][1]);
}

}  // namespace

void DrawPolyline(const short P[][2], int first, int last)
{
    moveto(P[first][0], P[first][1]);
    LinesTo(P, first + 1, last);
}

void DrawPolyline(const short P[][2], int first, int last, int Colour)
{
    moveto(P[first][0], P[first][1]);
    setcolor(Colour);
    LinesTo(P, first + 1, last);
}

void TracePolyline(const short P[][2], int first, int last, int Colour)
{
    setcolor(Colour);
    moveto(P[first][0], P[first][1]);
    LinesTo(P, first, last);
}

void DrawCircuitSegments(const short U[][2], int W)
{
    moveto(U[0][0], U[0][1]);
    for (int s = 1; s <= W; s++) {
        setcolor(s % 2 == 1 ? LIGHTBLUE : LIGHTRED);
        lineto(U[s][0], U[s][1]);
    }
}
