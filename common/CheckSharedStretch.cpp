#include "common/EdgeChecks.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

// The new edge lies along the earlier collinear edge d = J-1-i with an
// overlap of positive length. Every shared stretch is a conflict; the
// message blinks only for the direction rule BlinkSense selects.
int CheckSharedStretch(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                       int IndSharedEdge[], int J, int i, int IncompEdgeColor, int Xconst, const EdgeCheckTimes& Times,
                       int Blinks, int BlinkSense)
{
    if (!EdgeCheckArgumentsValid("SharedEdge", J, i))
        return 0;
    const int d = J - 1 - i;
    const int n = J - 1;
    const double vertical = static_cast<double>(Xconst);

    const bool boxesMeet = XYmin[n][0] <= XYmax[d][0] && XYmax[n][0] >= XYmin[d][0] && XYmin[n][1] <= XYmax[d][1] &&
                           XYmax[n][1] >= XYmin[d][1];
    // The inequalities leave out edges that only meet end to end.
    const bool shared =
        boxesMeet &&
        ((Slope[n] == 0 && Slope[d] == 0 && XYmin[n][0] != XYmax[d][0] && XYmax[n][0] != XYmin[d][0]) ||
         (Slope[n] == vertical && Slope[d] == vertical && XYmin[n][1] != XYmax[d][1] && XYmax[n][1] != XYmin[d][1]));
    if (!shared) {
        setcolor(WHITE);
        return 0;
    }
    IndSharedEdge[J - 1] = d;
    IndSharedEdge[d] = J - 1;

    // Products of the two edges' extents, each from its start to its end.
    const long long px = static_cast<long long>(VERTEX[J - i][0] - VERTEX[J - 1 - i][0]) *
                         (VERTEX[J][0] - VERTEX[J - 1][0]) * BlinkSense;
    const long long py = static_cast<long long>(VERTEX[J - i][1] - VERTEX[J - 1 - i][1]) *
                         (VERTEX[J][1] - VERTEX[J - 1][1]) * BlinkSense;
    if (px >= 0 && py >= 0 && !(px == 0 && py == 0)) {
        for (int k = 0; k < Blinks; ++k) {
            setcolor(IncompEdgeColor);
            settextstyle(8, 0, 3);
            outtextxy(xtext + 50, ytext, kSharedEdgeMessage);
            moveto(VERTEX[J - 1][0], VERTEX[J - 1][1]);
            lineto(VERTEX[J][0], VERTEX[J][1]);
            setcolor(GREEN);
            moveto(VERTEX[d][0], VERTEX[d][1]);
            lineto(VERTEX[J - i][0], VERTEX[J - i][1]);
            delay(BlinkShowTime(Times, k, Blinks));
            setcolor(BLACK);
            moveto(VERTEX[J - 1][0], VERTEX[J - 1][1]);
            lineto(VERTEX[J][0], VERTEX[J][1]);
            outtextxy(xtext + 50, ytext, kSharedEdgeMessage);
            delay(Times.EraseTime);
        }
        RedrawInputPolyline(VERTEX, J, Times.RedrawBack);
    }
    setcolor(WHITE);
    return -1;
}
