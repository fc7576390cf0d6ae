#pragma once

namespace ar {

// Builds the raw circuit Z[0..W] with tags C and vertex indices I, started and
// ended at the offset vertex of the start vertex. VERTEX is as it was on return.
void BuildCircuit(short VERTEX[][2], const short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[], int J,
                  int& W);

}  // namespace ar
