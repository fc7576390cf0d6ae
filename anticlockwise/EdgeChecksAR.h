// The anticlockwise program's four edge checks: the shared checks with this
// program's times and redraw windows. Results as in common/EdgeChecks.h.
#pragma once

#include "../common/EdgeChecks.h"

namespace ar {

// Blink times (ms) and redraw windows of this program.
constexpr int kCheckShowTimeAR = 1000;
constexpr int kCrossedLastShowTimeAR = 3000;
constexpr int kCrossedEraseTimeAR = 600;
constexpr int kLastShowTimeAR = 3500;  // SharedEdge, TouchedEdge, OverlapVertex
constexpr int kEraseTimeAR = 800;      // SharedEdge, TouchedEdge, OverlapVertex
constexpr int kCrossedRedrawBackAR = 50;
constexpr int kTouchedRedrawBackAR = 50;
constexpr int kOppositeWays = -1;  // SharedEdge blinks for edges running opposite ways

int EdgeIntersection(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                     int IndCrossedEdge[], int J, int i, int IncompEdgeColor, int Xconst);
int SharedEdge(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
               int IndSharedEdge[], int J, int i, int IncompEdgeColor, int Xconst);
int TouchedEdge(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                int IndTouchedEdge[], int J, int i, int IncompEdgeColor, int Xconst);
int OverlapVertex(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                  int IndOverlapVertex[], int J, int i, int IncompEdgeColor, int Xconst);

}  // namespace ar
