#include "common/Polylines.h"

#include "kit/bgikit.h"

void DrawCircuitSegments(const short U[][2], int W)
{
    moveto(U[0][0], U[0][1]);
    for (int s = 1; s <= W; s++) {
        setcolor(s % 2 == 1 ? LIGHTBLUE : LIGHTRED);
        lineto(U[s][0], U[s][1]);
    }
}
