// The anticlockwise program's circuit completion and its fixed edit.
#pragma once

namespace ar {

// After the tooth repair: re-traces the repaired circuit U, K, E (0 to WW)
// along the offset polygon into Z, I, C, merges straight-through points back
// into U, K, E (last index W) — both only when J >= 1 — and always turns
// VERTEX back (H is scratch). VERTEX0 stays reversed.
void CompleteCircuit(short VERTEX[][2], const short VERTEX0[][2], short H[][2], short Z[][2], int I[], char C[],
                     short U[][2], int K[], char E[], int J, int& W, int WW);

// The fixed edit of the final circuit's points 68 to 70: point 69 takes the
// x of point 70 and point 68 is removed.
void ApplyFixedEdit(short U[][2], char E[], int& W);

}  // namespace ar
