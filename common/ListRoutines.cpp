/*
 * Implements the helpers over point lists and circuit tables. A circuit is held in three parallel
 * tables, U for points, K for vertex indices and E for tags, written one entry at a time. Of these
 * writers only AppendCircuitEntry checks the tables' end, and StartCircuitCopy seeds entries 0 and
 * 1 for MergeCircuit. Reversals go through a scratch table, and distances square their differences
 * in 64 bits.
 */
#include "common/ListRoutines.h"

#include <cmath>
#include <cstdio>

#include "common/TableIndex.h"
#include "common/Tables.h"

bool SamePoint(const short A[2], const short B[2])
{
    return A[0] == B[0] && A[1] == B[1];
}

void PutCircuitEntry(short U[][2], int K[], char E[], int At, short x, short y, int Index, char Tag)
{
    U[At][0] = x;
    U[At][1] = y;
    K[At] = Index;
    E[At] = Tag;
}

void CopyCircuitEntry(const short Z[][2], const int I[], const char C[], int From, short U[][2], int K[], char E[],
                      int To)
{
    PutCircuitEntry(U, K, E, To, Z[From][0], Z[From][1], I[From], C[From]);
}

bool StartCircuitCopy(const short Z[][2], const int I[], const char C[], int Last, CircuitWriting& Out)
{
    // Full is cleared even when nothing is copied.
    Out.Full = false;
    if (Last < 0)
        return false;
    CopyCircuitEntry(Z, I, C, 0, Out.U, Out.K, Out.E, 0);
    Out.Last = 0;
    if (Last >= 1) {
        CopyCircuitEntry(Z, I, C, 1, Out.U, Out.K, Out.E, 1);
        Out.Last = 1;
    }
    return true;
}

bool AppendCircuitEntry(CircuitWriting& Out, short x, short y, int Index, char Tag)
{
    // With Last at 699 the next entry would be 700: Full is set and Last stays, so every later
    // append fails as well.
    if (Out.Last + 1 > kLastEntry) {
        Out.Full = true;
        return false;
    }
    ++Out.Last;
    PutCircuitEntry(Out.U, Out.K, Out.E, Out.Last, x, y, Index, Tag);
    return true;
}

void ReportCircuitCut(const char* Circuit)
{
    std::fputs(Circuit, stderr);
    std::fprintf(stderr, kCircuitCutTail, kTableSize, kLastEntry);
}

void ReversePointList(short P[][2], int Last, short Scratch[][2])
{
    if (!IndexWithin(Last, kLastEntry))
        return;
    // The copy first, so that every entry is read before it is overwritten.
    for (int k = 0; k <= Last; ++k) {
        Scratch[k][0] = P[Last - k][0];
        Scratch[k][1] = P[Last - k][1];
    }
    for (int k = 0; k <= Last; ++k) {
        P[k][0] = Scratch[k][0];
        P[k][1] = Scratch[k][1];
    }
}

void ReverseTags(char C[], int Last, char Scratch[])
{
    if (!IndexWithin(Last, kLastEntry))
        return;
    for (int k = 0; k <= Last; ++k)
        Scratch[k] = C[Last - k];
    for (int k = 0; k <= Last; ++k)
        C[k] = Scratch[k];
}

void ReverseVertexIndices(int I[], int Last, int J, int Scratch[])
{
    if (!IndexWithin(Last, kLastEntry))
        return;
    for (int k = 0; k <= Last; ++k)
        Scratch[k] = I[Last - k];
    // With J = 10 an old index 3 becomes 7, the position of the same vertex once the polygon
    // itself is reversed.
    for (int k = 0; k <= Last; ++k)
        I[k] = Scratch[k] == -1 ? -1 : J - Scratch[k];
}

double Distance(const short A[2], const short B[2])
{
    // A difference of 16-bit coordinates reaches 65535: square it in 64 bits.
    const long long dx = A[0] - B[0];
    const long long dy = A[1] - B[1];
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

double RouteLength(const short U[][2], int From, int To)
{
    double length = 0.0;
    for (int j = From; j < To; ++j)
        length += Distance(U[j], U[j + 1]);
    return length;
}

bool OneGridStepApart(const short P[2], const short V[2], int Xgrid, int Ygrid)
{
    const int dx = P[0] - V[0];
    const int dy = P[1] - V[1];
    // Exactly one step along one axis: with Xgrid 10, dx = -10 and dy = 0 is true, but dx = 10 and
    // dy = 10 is false.
    return ((dx == Xgrid || dx == -Xgrid) && dy == 0) || ((dy == Ygrid || dy == -Ygrid) && dx == 0);
}
