#include "common/EdgeChecks.h"
#include "common/Overlaps.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

// The new end point repeats point J-i. Point 0 is never compared, so a
// closed polygon closes without a message; with i = 1 an edge of zero
// length is a repeated vertex.
int CheckRepeatedVertex(const short VERTEX[][2], const short[][2], const short[][2], const double[],
                        int IndOverlapVertex[], int J, int i, int IncompEdgeColor, int, const EdgeCheckTimes& Times,
                        int Blinks, const OverlapMarks& Marks)
{
    if (!EdgeCheckArgumentsValid("OverlapVertex", J, i))
        return 0;
    if (VERTEX[J][0] != VERTEX[J - i][0] || VERTEX[J][1] != VERTEX[J - i][1]) {
        setcolor(WHITE);
        return 0;
    }
    IndOverlapVertex[J] = J - i;
    IndOverlapVertex[J - i] = J;
    for (int k = 0; k < Blinks; ++k) {
        Cross(VERTEX[J - i][0], VERTEX[J - i][1], Marks.CrossArm, WHITE, GREEN);
        setcolor(IncompEdgeColor);
        settextstyle(8, 0, 3);
        outtextxy(xtext + 50, ytext, kOverlapVertexMessage);
        delay(Marks.MessageLead);
        Cross(VERTEX[J][0], VERTEX[J][1], Marks.CrossArm, WHITE, IncompEdgeColor);
        delay(BlinkShowTime(Times, k, Blinks));
        Cross(VERTEX[J][0], VERTEX[J][1], Marks.CrossArm, WHITE, BLACK);
        setcolor(BLACK);
        outtextxy(xtext + 50, ytext, kOverlapVertexErase);
        delay(Times.EraseTime);
    }
    RedrawInputPolyline(VERTEX, J, Times.RedrawBack);
    setcolor(WHITE);
    return -1;
}
