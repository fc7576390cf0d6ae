// Routines that walk the circuit tables entry by entry. Each does nothing when
// t is a carriage return (13) or J is 0 or less.
#pragma once

namespace ar {

// Reverses the polygon VERTEX[0..J], the offset polygon VERTEX0[0..J] and the
// circuit Z, C, I [0..W]; the indices are renumbered so that they name the
// same vertices of the reversed polygons.
int BackwardTransform(char t, int J, int W, short VERTEX[][2], short VERTEX0[][2], short Z[][2], int I[], char C[]);

// Copies the circuit Z, I, C [0..W] into U, K, E, dropping a point that repeats
// the point kept just before it (a tooth tag of the dropped point moves onto
// the kept one). WW receives the last index of the result.
int CleanMultVert(char t, int J, int W, const short Z[][2], const int I[], const char C[], short U[][2], int K[],
                  char E[], int& WW);

// Copies the circuit Z, I, C [0..W] into U, K, E and decides for every point
// tagged 'f' whether it stays 'f' or becomes 'c'. Xgrid and Ygrid are not used.
int KeepTag_f(char t, int J, int W, const short VERTEX0[][2], const short Z[][2], const int I[], const char C[],
              short U[][2], int K[], char E[], int Xgrid, int Ygrid);

}  // namespace ar
