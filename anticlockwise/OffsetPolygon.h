#pragma once

namespace ar {

// Builds the offset polygon VERTEX0[0..J] (and its interior copy H[1..J-1]),
// 12 pixels to the left of both edges at every vertex, hence inside the
// anticlockwise polygon; draws it in LIGHTCYAN.
void BuildOffsetPolygon(const short VERTEX[][2], const double Slope[], short VERTEX0[][2], short H[][2], int J);

}  // namespace ar
