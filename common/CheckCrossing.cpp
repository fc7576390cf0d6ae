/*
 * Tests whether the new edge VERTEX[J-1] -> VERTEX[J] properly crosses the earlier edge d. Only a
 * horizontal edge paired with a vertical one, as Slope marks them, is tested. On a crossing it
 * blinks the message with edge d in GREEN, redraws the input polyline and links the two edges in
 * IndCrossedEdge.
 */
#include "common/EdgeChecks.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

// The new edge crosses an earlier perpendicular edge d = J-1-i; all bounds
// strict, so T contacts and touching corners are no crossing.
int CheckCrossing(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                  int IndCrossedEdge[], int J, int i, int IncompEdgeColor, int Xconst, const EdgeCheckTimes& Times,
                  int Blinks)
{
    if (!EdgeCheckArgumentsValid("EdgeIntersection", J, i))
        return 0;
    const int d = J - 1 - i;
    const double vertical = static_cast<double>(Xconst);
    const int n = J - 1;

    int effect = 0;
    bool crossed = false;
    // Effect 1 means a perpendicular pair was tested, whether or not it crosses; any other pair
    // returns 0.
    if (Slope[n] == vertical && Slope[d] == 0) {
        effect = 1;
        // Example: a new vertical edge at x=50 from y=10 to 90 and an earlier horizontal edge at
        // y=40 from x=0 to 100 give 0<50<100 and 10<40<90, so they cross.
        crossed = XYmin[d][0] < VERTEX[n][0] && VERTEX[n][0] < XYmax[d][0] && XYmin[n][1] < VERTEX[d][1] &&
                  VERTEX[d][1] < XYmax[n][1];
    } else if (Slope[n] == 0 && Slope[d] == vertical) {
        effect = 1;
        crossed = XYmin[d][1] < VERTEX[n][1] && VERTEX[n][1] < XYmax[d][1] && XYmin[n][0] < VERTEX[d][0] &&
                  VERTEX[d][0] < XYmax[n][0];
    }

    if (crossed) {
        for (int k = 0; k < Blinks; ++k) {
            setcolor(GREEN);
            moveto(VERTEX[d][0], VERTEX[d][1]);
            // VERTEX[J-i] is the end point of edge d, so this draws edge d itself.
            lineto(VERTEX[J - i][0], VERTEX[J - i][1]);
            setcolor(IncompEdgeColor);
            settextstyle(8, 0, 3);
            outtextxy(xtext + 50, ytext, kCrossedEdgeMessage);
            ShowAndEraseNewEdge(VERTEX, J, k, Blinks, Times, kCrossedEdgeMessage);
        }
        RedrawInputPolyline(VERTEX, J, Times.RedrawBack);
        IndCrossedEdge[J - 1] = d;
        IndCrossedEdge[d] = J - 1;
        effect = -1;
    }
    setcolor(WHITE);
    return effect;
}
