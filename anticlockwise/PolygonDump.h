// The anticlockwise program's dump writer: a polygon back into the polygon file's grammar.
#pragma once

namespace ar {

// Writes VERTEX[0..I] to "DataPellorin_AR.txt" (kDumpFile) in the working directory, in
// the polygon file's grammar (at most the 700 points of the table); the other
// tables are not used. Returns 0, also when the file cannot be opened (then
// nothing is written).
int WritePolToFile(const short VERTEX_ORIG[][2], const short VERTEX[][2], const short VERTEX0[][2], const short U[][2],
                   const char E[], int J_ORIG, int I, int J, int K);

}  // namespace ar
