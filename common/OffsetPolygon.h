// The offset polygon: every vertex moved one grid step to the left of both
// edges that meet there (left as seen travelling along the edge on screen).
#pragma once

// Builds VERTEX0[0..J] for the polygon VERTEX[0..J] and copies its interior
// vertices into H[1..J-1] (H[0] and H[J] are left alone). The closed
// polygon's start vertex (and a single point) is moved by StartOffset in x
// and y: -12 inside an anticlockwise polygon, +12 outside a clockwise one.
// When DrawIt and J > 0 the offset polygon is drawn in LIGHTCYAN.
void OffsetPolygon(const short VERTEX[][2], const double Slope[], short VERTEX0[][2], short H[][2], int J,
                   int StartOffset, bool DrawIt);
