#pragma once

// After the tooth repair: re-traces the circuit along the offset polygon,
// merges straight-through points into U, E, K (last index W) and turns
// VERTEX back.
void CompleteCircuit(short VERTEX[][2], const short VERTEX0[][2], short H[][2], short Z[][2], int I[], char C[],
                     short U[][2], int K[], char E[], int J, int& W, int WW);

// The fixed edit of the final circuit's points 68 to 70.
void ApplyFixedEdit(short U[][2], char E[], int& W);
