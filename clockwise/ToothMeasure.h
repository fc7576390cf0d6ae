// The clockwise program's tooth measure: one candidate piece of the circuit
// around a tooth point, built along the offset polygon, and its length.
#pragma once

#include "common/OffsetWalk.h"

namespace cr {

// The piece keeps right turns only and backs up over everything else, a
// reversal included.
constexpr int kToothPieceBackTurns = kWalkStraight | kWalkLeft | kWalkReversal;

// Builds into U, K, E, from entry r on, the piece that runs from the circuit
// point Z[i] along the offset polygon VERTEX0[0..J] to the candidate tooth
// vertex (ToothVertX, ToothVertY) of offset index ToothIndex, and on along
// VERTEX0 to the circuit point Z[i + 2], and returns its length.
//
// The piece starts at U[r] = Z[i] and the offset vertex VERTEX0[K[r]]; each
// leg offers the offset vertices up to its end point to an offset walk that
// appends right turns and backs up over straight-on points, left turns and
// reversals, never below U[r]. The first leg ends at the tooth vertex
// (tag 'c', index ToothIndex) and backs up over no 'f' point; the second
// restarts at VERTEX0[ToothIndex], ends at Z[i + 2] with its own tag and
// index and backs up over no 'f' or 'c' point. A leg whose start index is
// not below its end index offers nothing.
//
// Reads Z[i], C[i], Z[i + 2], C[i + 2], I[i + 2] (not the tooth point Z[i + 1])
// and K[r]; writes U and E from r and K from r + 1 up to the piece's last
// point; nothing below r. U, K, E are scratch for the caller, which only
// compares the lengths.
//
// Built tells whether the piece was built. It is false, nothing is written
// and 0.0 is returned when the piece would need an offset vertex outside
// VERTEX0[0..J] (a start index K[r] of -1 among them), or when it could
// reach a table entry past 699 (counting one entry for every point offered).
double Tooth_c(int i, int r, int ToothIndex, short ToothVertX, short ToothVertY, const int I[], const char C[],
               const short Z[][2], const short VERTEX0[][2], int K[], char E[], short U[][2], int J, bool& Built);

}  // namespace cr
