// The clockwise program's tooth repair and circuit completion: from the raw
// circuit to the final circuit U, E [0..W], in five steps.
#pragma once

#include "common/OffsetWalk.h"

namespace cr {

// The walks of the tooth pass and the offset re-trace keep right turns and
// back up over straight-on points and left turns; a reversal ends the
// back-tracking, as does a point with one of these tags.
constexpr int kRepairWalkBackTurns = kWalkStraight | kWalkLeft;
constexpr const char* kRepairWalkStopTags = "fc";

// Turns the raw circuit Z, C, I [0..W] of the polygon VERTEX[0..J] and its
// offset polygon VERTEX0[0..J] into the final circuit U, E [0..W]:
//   1. ReverseCircuitAndOffsetPolygon (VERTEX stays as it is),
//   2. MergeStraightPoints (WW receives the last index of the merge),
//   3. ToothPass, 4. OffsetRetracePass, 5. StraightThroughPass.
// Steps 1 and 2 run whatever J is (they read only entries 0..W); the rest only
// when J >= 1. VERTEX0 is left reversed; Z, C, I, K and H are work tables.
// No table is written past entry 699: a circuit that would grow beyond it is
// cut at the last entry (one line on stderr), and so is a W or J past it.
void RepairAndCompleteCircuit(const short VERTEX[][2], short VERTEX0[][2], short H[][2], short Z[][2], char C[],
                              int I[], short U[][2], char E[], int K[], int J, int& W, int& WW);

// Step 1: reverses the circuit Z, C [0..W] (through H and E) and the offset
// polygon VERTEX0[0..J] (through H); the vertex indices I are reversed
// through K and renumbered, I[k] = J - (old I[W - k]), so that they keep
// naming the same offset vertices (-1 stays -1). Nothing is done for a last
// index outside 0..699.
void ReverseCircuitAndOffsetPolygon(short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[], char E[],
                                    int K[], int J, int W);

// Step 2: merges the points through which Z, C, I [0..W] runs straight (by
// CleanMultVertDemo, through U, K, E) and copies the result back into Z, C, I.
// WW and W receive its last index.
void MergeStraightPoints(short Z[][2], char C[], int I[], short U[][2], char E[], int K[], int& W, int& WW);

// The tooth test of step 3: Z[p] is tagged 'c' and lies one grid step from
// the polygon vertex VERTEX[J - 1 - I[p]], the vertex of offset index
// I[p] + 1. An index that names no polygon vertex (I[p] outside 0..J-1)
// never matches.
bool ToothBesideVertex(const short VERTEX[][2], const short Z[][2], const char C[], const int I[], int p, int J);

// Step 3: copies Z, C, I [0..W] into U, E, K. A tooth point that passes the
// tooth test moves one offset vertex back (in Z, C, I as well) when Tooth_c
// measures that piece strictly shorter; every segment that starts or ends at
// a point tagged 'c' is rebuilt along VERTEX0 by an offset walk that appends
// right turns, backs up over straight-on points and left turns only, never
// over an 'f' or 'c' point, never below the segment's first point.
// Returns the result's last index.
// A measurement that would need VERTEX0[-1] (I[p] = 0), the point after the
// circuit's last point, or a start index outside VERTEX0[0..J] is skipped
// and the tooth stays; a segment whose rebuild would need an offset vertex
// outside VERTEX0[0..J] is copied as it stands.
int ToothPass(const short VERTEX[][2], const short VERTEX0[][2], short Z[][2], char C[], int I[], short U[][2],
              char E[], int K[], int J, int W);

// Step 4: the offset re-trace of U, E, K [0..W] into Z, C, I (a right turn at
// a 'b' point becomes a walk along VERTEX0 that stops backing up at 'f' and
// 'c' points). Returns the result's last index.
int OffsetRetracePass(const short U[][2], const char E[], const int K[], int W, const short VERTEX0[][2], int J,
                      short Z[][2], char C[], int I[]);

// Step 5: merges the points through which Z, C [0..W] runs straight into U, E
// (the rule of CleanMultVertDemo; K is written too and means nothing after).
// Returns the final circuit's last index.
int StraightThroughPass(const short Z[][2], const char C[], const int I[], int W, short U[][2], char E[], int K[]);

}  // namespace cr
