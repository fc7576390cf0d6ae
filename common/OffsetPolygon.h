// The offset polygon: every vertex moved one grid step to the left of both
// edges that meet there (left as seen travelling along the edge on screen).
#pragma once

#include "common/Setting.h"

// Where the offset vertex of a closed polygon's start vertex lies: one grid
// step up and to the left of it, or down and to the right.
constexpr int kCornerUpLeft = -1;
constexpr int kCornerDownRight = +1;

// One program's offset polygon.
//   Xgrid, Ygrid: the grid step, the offset in x and in y (pixels)
//   StartVertexCorner: kCornerUpLeft or kCornerDownRight, the offset vertex
//     of the closed polygon's start vertex (and of a single point), which the
//     corner rule does not reach: inside an anticlockwise polygon it lies up
//     and to the left, outside a clockwise one down and to the right
struct OffsetSettings {
    Setting<int> Xgrid, Ygrid;
    Setting<int> StartVertexCorner;
};

// Builds VERTEX0[0..J] for the polygon VERTEX[0..J] and copies its interior
// vertices into H[1..J-1] (H[0] and H[J] are left alone), with the grid step
// and start corner of Offset. When DrawIt and J > 0 the offset polygon is
// drawn in LIGHTCYAN.
void OffsetPolygon(const short VERTEX[][2], const double Slope[], short VERTEX0[][2], short H[][2], int J,
                   const OffsetSettings& Offset, bool DrawIt);
