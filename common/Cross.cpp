#include "common/Overlaps.h"

#include "kit/bgikit.h"

int Cross(short x, short y, int Arm, int ColorIn, int CrossColor)
{
    const int cx = x, cy = y;  // widened, so that the arm ends do not wrap
    moveto(cx, cy);
    setcolor(CrossColor);
    lineto(cx - Arm, cy);
    moveto(cx, cy);
    lineto(cx + Arm, cy);
    moveto(cx, cy);
    lineto(cx, cy - Arm);
    moveto(cx, cy);
    lineto(cx, cy + Arm);
    moveto(cx, cy);
    setcolor(ColorIn);
    return 0;
}
