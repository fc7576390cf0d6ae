#pragma once

// Merges points through which the circuit Z[0..W] runs straight into U, K, E;
// WW receives the last index of the result.
int CleanMultVertDemo(int W, const short Z[][2], const int I[], const char C[], short U[][2], int K[], char E[],
                      int& WW);
