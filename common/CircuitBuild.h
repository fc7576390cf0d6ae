// The raw circuit along a polygon and its offset polygon, shared by both
// programs: each gives it how the circuit is started and how wide a tooth is.
#pragma once

#include "common/Setting.h"

// How point 0 of the circuit is seeded.
//   'r': point 0 is the offset vertex VERTEX0[0] (tag 'r'); for a closed polygon
//        VERTEX[J] is replaced by VERTEX0[J] while the passes run (and restored
//        afterwards), so the circuit ends at VERTEX0[0] (the anticlockwise program).
//   'b': point 0 is the start vertex VERTEX[0] itself (tag 'b'); VERTEX is not
//        touched and the circuit ends where it starts (the clockwise program).
constexpr char kSeedOnOffset = 'r';
constexpr char kSeedOnVertex = 'b';

// One program's circuit construction.
//   Seed: kSeedOnOffset or kSeedOnVertex (above)
//   Xgrid, Ygrid: the width of a tooth, in x for one between vertical sides
//     and in y for one between horizontal sides (pixels): the grid step
struct CircuitSettings {
    Setting<char> Seed;
    Setting<int> Xgrid, Ygrid;
};

// Builds the circuit Z[0..W] with tags C and vertex indices I from the polygon
// VERTEX[0..J] and its offset polygon VERTEX0[0..J], seeded and with teeth as
// Circuit sets them; H is the companion list.
// Does nothing (W untouched) when J <= 0. On return VERTEX and VERTEX0 are as
// they were. A circuit that would need more than the tables' entries is cut
// at the last entry (one line on stderr).
void BuildRawCircuit(short VERTEX[][2], const short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[], int J,
                     int& W, const CircuitSettings& Circuit);
