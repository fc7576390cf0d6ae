// The five tables of a run as text blocks: the polygon as read, the polygon,
// the offset polygon, the circuit and its tags, each block headed by its last
// index. Points five to a line, tags ten to a line, every value followed by
// " , ".
#pragma once

#include <ostream>

int WriteTableBlocks(std::ostream& out, const short VERTEX_ORIG[][2], const short VERTEX[][2], const short VERTEX0[][2],
                     const short U[][2], const char E[], int J_ORIG, int I, int J, int K);
