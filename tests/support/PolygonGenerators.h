// Random closed rectilinear polygons on the 12-pixel grid, for tests that
// run many generated outlines through the phases or the whole road.
#pragma once

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace polygen {

using Pt = std::pair<int, int>;

// Boundary of a set of grid cells (12 pixels each, cell (0, 0) at (ox, oy)) as
// a closed corner chain, or empty when the set is not one simple polygon
// (holes, pinch points). With keepStraight the points straight between their
// neighbours stay in the chain.
std::vector<Pt> CellBoundary(const std::set<Pt>& cells, int ox, int oy, bool keepStraight);

// The boundary of a random connected blob of 2 to 91 cells grown from one
// cell at (900, 500); 5 to 700 points.
std::vector<Pt> RandomBlob(std::mt19937& rng);

// A rectangle with teeth (12 wide, sticking out) and notches (12 wide, cut
// in) along its sides, walked clockwise or anticlockwise from any corner.
// With maxPoints of 700 or more it is large and runs far past the window.
// Empty when it would have more than maxPoints points.
std::vector<Pt> ToothedRectangle(std::mt19937& rng, int maxPoints);

}  // namespace polygen
