/*
 * Finds pairs of circuit edges that run along one line and share a stretch of it, and draws each
 * shared stretch in YELLOW. Arena first fills the box and slope tables, entry k-1 for the edge
 * U[k-1] -> U[k]. A pair whose boxes meet is kept only when both edges are horizontal, both are
 * vertical, or both have one oblique slope and lie on one line by FunGeAngle2. The stretch runs
 * from the larger start to the smaller end of the two boxes.
 */
#include "common/Overlaps.h"

#include "common/Geometry.h"
#include "common/TableIndex.h"
#include "kit/bgikit.h"

namespace {

// Only the codes 2 and -2 are taken as the three points lying on one line; 1 and -1 mark a turn.
bool IsCollinearTurn(int code)
{
    return code == 2 || code == -2;
}

// y of the end point of edge e or f (of U) that lies at x; all four end
// points are on one line, so any of them with that x will do.
double YAtX(const short U[][2], int e, int f, double x)
{
    const int ends[4] = {e, e + 1, f, f + 1};
    for (int n = 0; n < 4; ++n)
        if (U[ends[n]][0] == x)
            return U[ends[n]][1];
    return U[e][1];
}

}  // namespace

int EdgeSharing(const short U[][2], short XYmin[][2], short XYmax[][2], double Slope[], int W, int Xconst)
{
    W = GuardLastIndex(W, {});  // the circuit and the edge tables end there
    for (int k = 1; k <= W; ++k)
        Arena(U, XYmin, XYmax, Slope, k, Xconst);

    const double vertical = static_cast<double>(Xconst);
    double XYshare[2][2];
    for (int e = 1; e <= W - 1; ++e) {
        for (int f = 0; f <= e - 1; ++f) {
            if (!(XYmin[e][0] <= XYmax[f][0] && XYmax[e][0] >= XYmin[f][0] && XYmin[e][1] <= XYmax[f][1] &&
                  XYmax[e][1] >= XYmin[f][1]))
                continue;

            // False when the boxes only touch at one end: x 0..10 against x 10..20 meet at x = 10,
            // a point rather than a stretch.
            const bool xEndsApart = XYmin[e][0] != XYmax[f][0] && XYmax[e][0] != XYmin[f][0];
            const bool yEndsApart = XYmin[e][1] != XYmax[f][1] && XYmax[e][1] != XYmin[f][1];
            bool sloped = false;
            if (Slope[e] == 0.0 && Slope[f] == 0.0) {
                if (!xEndsApart)
                    continue;
            } else if (Slope[e] == vertical && Slope[f] == vertical) {
                if (!yEndsApart)
                    continue;
            } else if (Slope[e] != 0.0 && Slope[e] != vertical && Slope[f] == Slope[e]) {
                if (!xEndsApart || !yEndsApart)
                    continue;
                if (!IsCollinearTurn(FunGeAngle2(U[e][0], U[e][1], U[e + 1][0], U[e + 1][1], U[f][0], U[f][1])) ||
                    !IsCollinearTurn(FunGeAngle2(U[e][0], U[e][1], U[e + 1][0], U[e + 1][1], U[f + 1][0], U[f + 1][1])))
                    continue;
                // An oblique stretch takes its y from the end points, because with a negative
                // slope the box's min y belongs to its max x.
                sloped = true;
            } else {
                continue;
            }

            XYshare[0][0] = XYmin[e][0] > XYmin[f][0] ? XYmin[e][0] : XYmin[f][0];
            XYshare[1][0] = XYmax[e][0] < XYmax[f][0] ? XYmax[e][0] : XYmax[f][0];
            if (sloped) {
                XYshare[0][1] = YAtX(U, e, f, XYshare[0][0]);
                XYshare[1][1] = YAtX(U, e, f, XYshare[1][0]);
            } else {
                XYshare[0][1] = XYmin[e][1] > XYmin[f][1] ? XYmin[e][1] : XYmin[f][1];
                XYshare[1][1] = XYmax[e][1] < XYmax[f][1] ? XYmax[e][1] : XYmax[f][1];
            }

            setcolor(YELLOW);
            moveto(static_cast<int>(XYshare[0][0]), static_cast<int>(XYshare[0][1]));
            lineto(static_cast<int>(XYshare[1][0]), static_cast<int>(XYshare[1][1]));
            // The colour goes back to WHITE for whatever draws next.
            setcolor(WHITE);
        }
    }
    return 0;
}
