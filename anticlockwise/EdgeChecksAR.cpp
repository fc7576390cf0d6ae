/*
 * Binds each of the four shared edge checks to this program's blink times and redraw windows,
 * passing every table and index through and returning the shared check's result.
 */
#include "EdgeChecksAR.h"

namespace ar {

int EdgeIntersection(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                     int IndCrossedEdge[], int J, int i, int IncompEdgeColor, int Xconst)
{
    // Crossed edges: 1000 ms showings, 3000 ms for the last, 600 ms erased, redraw window 50.
    return ::EdgeIntersection(VERTEX, XYmin, XYmax, Slope, IndCrossedEdge, J, i, IncompEdgeColor, Xconst,
                            kCheckShowTimeAR, kCrossedLastShowTimeAR, kCrossedEraseTimeAR, kCrossedRedrawBackAR);
}

int SharedEdge(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
               int IndSharedEdge[], int J, int i, int IncompEdgeColor, int Xconst)
{
    // Redraw window 0; kOppositeWays (-1) makes it blink for edges that run opposite ways.
    return ::SharedEdge(VERTEX, XYmin, XYmax, Slope, IndSharedEdge, J, i, IncompEdgeColor, Xconst, kCheckShowTimeAR,
                      kLastShowTimeAR, kEraseTimeAR, 0, kOppositeWays);
}

int TouchedEdge(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                int IndTouchedEdge[], int J, int i, int IncompEdgeColor, int Xconst)
{
    // Touched edges redraw 50 back, with the 3500 ms last showing and 800 ms erase.
    return ::TouchedEdge(VERTEX, XYmin, XYmax, Slope, IndTouchedEdge, J, i, IncompEdgeColor, Xconst, kCheckShowTimeAR,
                       kLastShowTimeAR, kEraseTimeAR, kTouchedRedrawBackAR);
}

int OverlapVertex(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                  int IndOverlapVertex[], int J, int i, int IncompEdgeColor, int Xconst)
{
    // Same times as SharedEdge, redraw window 0.
    return ::OverlapVertex(VERTEX, XYmin, XYmax, Slope, IndOverlapVertex, J, i, IncompEdgeColor, Xconst,
                         kCheckShowTimeAR, kLastShowTimeAR, kEraseTimeAR, 0);
}

}  // namespace ar
