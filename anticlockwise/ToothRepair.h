// Repair of the circuit's tooth points.
#pragma once

namespace ar {

// Drawn when a tooth point has no second offset vertex (see RepairVertex).
inline constexpr char kNoAlternativeMessage[] = " ToothIndex not defined - Error occured\n";
// The console line written with it (printf format: the tooth point's x, y).
inline constexpr char kNoAlternativeConsoleLine[] =
    "ToothIndex not defined: the tooth point (%d, %d) of the circuit has no second offset vertex; the window shows "
    "the message and waits for a key: any key goes on\n";

// Cleans the reversed circuit Z, I, C [0..W] (repeats dropped, 'f' tags
// settled, the result left in Z, I, C) and copies it into U, K, E [0..WW];
// every point tagged 'c' one grid step from the polygon vertex after its own
// index is rebuilt through the shorter of its two offset vertices. When no
// second offset vertex is found there, " ToothIndex not defined - Error
// occured\n" is drawn at (xtext + 50, ytext), kNoAlternativeConsoleLine is
// written on stderr and one key is waited for; the
// one an earlier repair did not keep is used, or the point stays as it is.
// A point whose routes would leave the polygons or the tables stays as it is.
// Does nothing when t is a carriage return (13) or J is 0 or less.
int RepairVertex(char t, int J, int Xgrid, int Ygrid, int W, short VERTEX[][2], short VERTEX0[][2], short Z[][2],
                 int I[], char C[], short U[][2], int K[], char E[], int& WW);

// Builds into U, K, E from entry r + 1 on the route from U[r] through the
// tooth point T = (ToothVertX, ToothVertY), index ToothIndex, to Z[i + 2]:
// each leg walks along VERTEX and then along VERTEX0 [0..J]. WW receives the
// index at which the next pass goes on, length the route's length.
// ToothIndexBad is not used. Returns 0.0.
//
// Built tells whether the route was built. It is false, and WW and length
// are left alone, when the route would need an entry outside the polygons or
// past the tables' end.
double Tooth_c(int i, int r, int ToothIndex, int ToothIndexBad, short ToothVertX, short ToothVertY, const int I[],
               const char C[], const short Z[][2], const short VERTEX[][2], const short VERTEX0[][2], int K[], char E[],
               short U[][2], int& WW, double& length, int J, bool& Built);

}  // namespace ar
