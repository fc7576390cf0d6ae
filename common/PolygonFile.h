// Reading and writing the polygon file.
#pragma once

// Reads the polygon file `name`: the index J of the last point, then the
// points into VERTEX[0..J]. Writes one line feed to stdout after the count.
void ReadPolygonFile(const char* name, short VERTEX[][2], int& J, int& J_ORIG);

// Writes VERTEX[0..I] to "DataPellorin_AR.txt" in the polygon file's grammar.
int WritePolToFile(const short VERTEX_ORIG[][2], const short VERTEX[][2], const short VERTEX0[][2],
                   const short U[][2], const char E[], int J_ORIG, int I, int J, int K);
