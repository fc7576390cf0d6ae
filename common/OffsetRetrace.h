// The offset re-trace of a finished circuit, shared by both programs.
#pragma once

// Copies the circuit U, E, K (entries 0 to WW) into Z, C, I; wherever the
// circuit turns right at a border point ('b'), that point moves onto the
// offset polygon VERTEX0[0..J] and a walk along the offset polygon, keeping
// right turns only, leads on to the next point. Entries 0 and 1 are copied as
// they stand. The walk backs up over straight-on and left turns, never over
// the point before its first point nor over a point tagged with one of
// StopTags. Returns the last index of the result. A result that would need
// more than the tables' entries is cut at the last entry (one line on stderr).
int OffsetRetrace(const short U[][2], const char E[], const int K[], int WW, const short VERTEX0[][2], int J,
                  short Z[][2], char C[], int I[], const char* StopTags);
