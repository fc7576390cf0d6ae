// Geometry that every road run must keep, checked by the road harnesses
// with their own plain geometry (none of the programs' checks or turn
// routines is called).
#pragma once

#include <utility>
#include <vector>

#include "kit/headless.h"

namespace fuzz {

using PlainPoint = std::pair<int, int>;

// The way a program turns its closed polygons on screen (y down).
enum class Rotation { kAnticlockwise, kClockwise };

// What a finished run left.
struct RoadResult {
    Rotation rotation;
    int xgrid, ygrid;           // the program's grid step: the offset in x and in y
    const short (*VERTEX)[2];   // the polygon, points 0 .. J
    const short (*VERTEX0)[2];  // the offset polygon, reversed: VERTEX0[k] belongs to VERTEX[J - k]
    const short (*U)[2];        // the circuit, points 0 .. W, tags E
    const char* E;
    int J, W;
    bool fixedEdit;  // the circuit's point 68 was moved by the anticlockwise program's fixed edit
};

// The edges the validation accepted, as indices i of their end points in the
// file's points (the edge runs from input[i - 1] to input[i]), found by
// following the road's skips (an oblique edge takes one point, a rejected
// one two) along the chain the validation drew in LIGHTBLUE at its end,
// which `calls` holds. Stops, with the edges found so far, at an edge whose
// acceptance and whose rejection would both collect the drawn chain. False
// when no verdicts collect the drawn chain from these points.
bool AcceptedEdges(const std::vector<PlainPoint>& input, const std::vector<kit::Call>& calls,
                   std::vector<int>& accepted, const char*& why);

// Fails (Fail) when an accepted edge other than the first breaks what the
// four checks forbid against the earlier points of the file: zero length,
// a crossing with a perpendicular edge, a collinear overlap of positive
// length, an end point strictly inside a perpendicular edge (its own in an
// earlier one, or an earlier edge's in it), or an end point repeating an
// earlier point other than point 0.
void CheckAcceptedEdges(const std::vector<PlainPoint>& input, const std::vector<int>& accepted);

// Fails when a closed polygon (J >= 4, last point the first) breaks what the
// normalisation, the offset polygon and the circuit keep: point 0 is the
// rightmost vertex, the
// lowest of several; the turn there between two perpendicular edges is a
// left turn in the anticlockwise program and a right turn in the clockwise
// one; the offset vertex of every corner between perpendicular edges lies
// 12 pixels to the left of both edges (so inside an anticlockwise polygon
// and outside a clockwise one), and that of point 0 12 pixels up-left
// (anticlockwise) or down-right (clockwise); every circuit point is a
// polygon or an offset-polygon vertex, and one tagged 'r' is no polygon
// vertex (a 'b' point moved onto the offset polygon keeps its tag).
void CheckClosedPolygonGeometry(const RoadResult& r);

}  // namespace fuzz
