// The clockwise program's four edge checks: the shared checks of
// common/EdgeChecks.h with this program's times, redraw windows and
// shared-stretch rule (SettingsCR.h). Parameters and results as there.
#pragma once

#include "common/EdgeChecks.h"

namespace cr {

int EdgeIntersection(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                     int IndCrossedEdge[], int J, int i, int IncompEdgeColor, int Xconst);
int SharedEdge(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
               int IndSharedEdge[], int J, int i, int IncompEdgeColor, int Xconst);
int TouchedEdge(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                int IndTouchedEdge[], int J, int i, int IncompEdgeColor, int Xconst);
int OverlapVertex(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                  int IndOverlapVertex[], int J, int i, int IncompEdgeColor, int Xconst);

// The four in the order the validation calls them.
inline constexpr EdgeCheck kEdgeChecks[4] = {EdgeIntersection, SharedEdge, TouchedEdge, OverlapVertex};

}  // namespace cr
