// Small routines over point lists and circuit tables that both programs use:
// comparing points, the circuit being written and its one appender (copy,
// append, merge, the line of a cut), reversing lists, route lengths and the
// one-grid-step test of a tooth point.
#pragma once

#include "common/TableIndex.h"

// True when A and B have both coordinates equal.
bool SamePoint(const short A[2], const short B[2]);

// A circuit being written: its points U, vertex indices K and tags E, the
// index of its last point, and whether it has run out of table entries.
struct CircuitWriting {
    short (*U)[2];
    int* K;
    char* E;
    int Last;
    bool Full;
};

// Writes the point (x, y) with its vertex index and tag into entry At of the
// circuit U, K, E. At must lie in 0..699.
void PutCircuitEntry(short U[][2], int K[], char E[], int At, short x, short y, int Index, char Tag);

// Copies entry From of the circuit Z, I, C into entry To of U, K, E. Both
// indices must lie in 0..699.
void CopyCircuitEntry(const short Z[][2], const int I[], const char C[], int From, short U[][2], int K[], char E[],
                      int To);

// The start of a copy of the circuit Z, I, C [0..Last] into Out: entry 0,
// and entry 1 when Last >= 1, as they stand; Out.Last becomes the last
// index copied (0 or 1) and Out.Full false. False, with nothing copied, when
// Last < 0. Last must not lie past 699.
bool StartCircuitCopy(const short Z[][2], const int I[], const char C[], int Last, CircuitWriting& Out);

// Appends (x, y) with its vertex index and tag after Out.Last; false, with
// Out.Full set and nothing written, when that would go past the tables' last
// entry.
bool AppendCircuitEntry(CircuitWriting& Out, short x, short y, int Index, char Tag);

// The merge of the circuit Z, I, C [0..Last] into Out: Last guarded by Rule
// (GuardLastIndex), entries 0 and 1 copied as they stand, then each entry i
// from 2 on either taken into the kept point Out.U[k] (k = Out.Last) by
// Merge(k, i), which returns true then, or appended. The result has no more
// entries than the input. Returns its last index, or -1 (nothing written)
// for a negative Last.
template <typename MergeRule>
int MergeCircuit(const short Z[][2], const int I[], const char C[], int Last, const LastIndexRule& Rule,
                 CircuitWriting& Out, MergeRule Merge)
{
    Last = GuardLastIndex(Last, Rule);
    if (!StartCircuitCopy(Z, I, C, Last, Out))
        return -1;
    for (int i = 2; i <= Last; ++i)
        if (!Merge(Out.Last, i))
            AppendCircuitEntry(Out, Z[i][0], Z[i][1], I[i], C[i]);
    return Out.Last;
}

// The one line on stderr of a circuit cut at the tables' last entry:
//   "<Circuit> needs more than 700 points: cut at entry 699\n", the circuit's
// name followed by kCircuitCutTail (printf format: 700, 699).
inline constexpr char kCircuitCutTail[] = " needs more than %d points: cut at entry %d\n";
void ReportCircuitCut(const char* Circuit);

// Reverses P[0..Last] through Scratch: afterwards P[k] and Scratch[k] both
// hold what P[Last - k] held. Nothing happens when Last lies outside 0..699.
void ReversePointList(short P[][2], int Last, short Scratch[][2]);

// Reverses the tags C[0..Last] through Scratch, as ReversePointList does.
void ReverseTags(char C[], int Last, char Scratch[]);

// Reverses the vertex indices I[0..Last] of a circuit whose polygons
// (last index J) are reversed as well, so that each index keeps naming the
// same vertex: afterwards Scratch[k] holds the old I[Last - k] and I[k] holds
// J minus it (-1, which names no vertex, stays -1). Nothing happens when Last
// lies outside 0..699.
void ReverseVertexIndices(int I[], int Last, int J, int Scratch[]);

// The Euclidean distance from A to B: the square root of dx² + dy², the
// squares formed in 64 bits, so that no pair of 16-bit coordinates overflows.
double Distance(const short A[2], const short B[2]);

// The Euclidean length of the route U[From] -> U[From + 1] -> ... -> U[To],
// its segments (Distance) added in this order (0 when To <= From). From and
// To must lie in 0..699.
double RouteLength(const short U[][2], int From, int To);

// P lies exactly one grid step beside V: the x differ by Xgrid (either sign)
// and the y are equal, or the y differ by Ygrid and the x are equal.
bool OneGridStepApart(const short P[2], const short V[2], int Xgrid, int Ygrid);
