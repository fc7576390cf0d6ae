// The clockwise program's dump of its tables to "DataPellorin.txt".
#pragma once

namespace cr {

// Writes "DataPellorin.txt" in the working directory (an existing file is
// replaced) in five blocks, each headed by its last index: VERTEX_ORIG
// [0..J_ORIG], VERTEX [0..I], VERTEX0 [0..J], U [0..K] (five points to a
// line, every number followed by " , ", one more line break after each
// block) and the tags E [0..K] (ten to a line, nothing after the last).
// I, J and K are last indices, not circuit tables. A file that cannot be
// opened is written to not at all, silently. Returns 0.
int WritePolToFile(const short VERTEX_ORIG[][2], const short VERTEX[][2], const short VERTEX0[][2], const short U[][2],
                   const char E[], int J_ORIG, int I, int J, int K);

}  // namespace cr
