// A second, plain reading of the polygon file's grammar over bytes in memory,
// for the harnesses to hold the reader against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace fuzz {

// What the reader must make of a file: J as the reader leaves it (0 when the
// count cannot be read, at most 699, the index of the last point read in full
// when a point cannot be read), the points read, and whether there is a fault
// to report (a read that stops early, or a polygon that leaves the window).
struct PlainPolygon {
    int J = 0;
    std::vector<std::pair<short, short>> points;
    bool fault = false;          // the file is not read in full: a line on stderr
    bool outsideWindow = false;  // a polygon (J >= 1) with a point outside the window: a line on stderr
    bool Message() const { return fault || outsideWindow; }
};

PlainPolygon ReadPlainly(const uint8_t* data, size_t size);

// The window's size in pixels.
constexpr int kPlainWindowWidth = 1900;
constexpr int kPlainWindowHeight = 1000;

// The number of pixels the drawing animation covers inside the window: the
// horizontal and vertical edges of the chain as read, each cut to the window
// (steps outside it cost nothing).
long long VisibleChainLength(const PlainPolygon& p);

}  // namespace fuzz
