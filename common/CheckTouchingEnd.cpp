#include "common/EdgeChecks.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

// An end point of one edge touches the inside of the other, the earlier
// edge being e = i-1. Only end points are tested (VERTEX[i] and VERTEX[J]);
// a start point is met as the end point of the edge before it.
int CheckTouchingEnd(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                     int IndTouchedEdge[], int J, int i, int IncompEdgeColor, int Xconst, const EdgeCheckTimes& Times,
                     int Blinks)
{
    if (!EdgeCheckArgumentsValid("TouchedEdge", J, i))
        return 0;
    const int n = J - 1;
    const int e = i - 1;
    const double vertical = static_cast<double>(Xconst);
    const bool newVertical = Slope[n] == vertical;
    const bool newHorizontal = Slope[n] == 0;
    const bool earlierVertical = Slope[e] == vertical;
    const bool earlierHorizontal = Slope[e] == 0;

    const bool touched =
        // end point of e inside the new edge
        (newVertical && earlierHorizontal && XYmin[n][1] < VERTEX[i][1] && VERTEX[i][1] < XYmax[n][1] &&
         VERTEX[J][0] == VERTEX[i][0]) ||
        (newHorizontal && earlierVertical && XYmin[n][0] < VERTEX[i][0] && VERTEX[i][0] < XYmax[n][0] &&
         VERTEX[J][1] == VERTEX[i][1]) ||
        // new end point inside e
        (earlierVertical && newHorizontal && XYmin[e][1] < VERTEX[J][1] && VERTEX[J][1] < XYmax[e][1] &&
         VERTEX[J][0] == VERTEX[i][0]) ||
        (earlierHorizontal && newVertical && XYmin[e][0] < VERTEX[J][0] && VERTEX[J][0] < XYmax[e][0] &&
         VERTEX[J][1] == VERTEX[i][1]);
    if (!touched)
        return 0;

    IndTouchedEdge[J] = i;
    IndTouchedEdge[i] = J;
    for (int k = 0; k < Blinks; ++k) {
        setcolor(IncompEdgeColor);
        settextstyle(8, 0, 3);
        outtextxy(xtext + 50, ytext, kTouchedEdgeMessage);
        setcolor(GREEN);
        moveto(VERTEX[i - 1][0], VERTEX[i - 1][1]);
        lineto(VERTEX[i][0], VERTEX[i][1]);
        setcolor(IncompEdgeColor);
        ShowAndEraseNewEdge(VERTEX, J, k, Blinks, Times, kTouchedEdgeErase);
    }
    if (Times.RedrawBack > 0)
        RedrawInputPolyline(VERTEX, J, Times.RedrawBack);
    else
        setcolor(WHITE);  // without a redraw the caller still finds WHITE
    return -1;
}
