#pragma once

namespace ar {

// Draws VERTEX[0..J] edge by edge, tests every new edge against the earlier
// ones, collects the accepted points in WERTEX and sets J to the last
// collected index; draws the collected chain in LIGHTBLUE.
void ValidateEdges(const short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                   int IndSharedEdge[], int& J);

}  // namespace ar
