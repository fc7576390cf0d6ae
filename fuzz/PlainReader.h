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
// to report.
struct PlainPolygon {
    int J = 0;
    std::vector<std::pair<short, short>> points;
    bool message = false;  // something to say on stderr
};

PlainPolygon ReadPlainly(const uint8_t* data, size_t size);

// The length in pixels of the chain's drawing (|dx| + |dy| summed over its edges).
long long ChainLength(const PlainPolygon& p);

}  // namespace fuzz
