/*
 * Walks the circuit tables Z, I, C entry by entry: BackwardTransform reverses them together with
 * both polygons, CleanMultVert copies them into U, K, E without repeated points, and KeepTag_f
 * copies them again while settling each 'f' tag from the points before and after it. All three
 * share the Skipped test and return 0, so a caller learns a new length only through WW.
 */
#include "anticlockwise/CircuitLists.h"

#include "common/ListRoutines.h"
#include "common/TableIndex.h"
#include "common/Tables.h"

namespace ar {

namespace {

constexpr char kCarriageReturn = 13;

// True in carriage-return mode or for an empty polygon; the routine then leaves every table
// untouched.
bool Skipped(char t, int J)
{
    return t == kCarriageReturn || J <= 0;
}

}  // namespace

int BackwardTransform(char t, int J, int W, short VERTEX[][2], short VERTEX0[][2], short Z[][2], int I[], char C[])
{
    if (Skipped(t, J))
        return 0;
    J = GuardLastIndex(J, {.Routine = "BackwardTransform"});
    W = GuardLastIndex(W, {.Routine = "BackwardTransform"});

    // Each reversal goes through these copies, which live only during the call.
    short Points[kTableSize][2];
    int Indices[kTableSize];
    char Tags[kTableSize];

    // Z and C are reversed over 0..W, the polygons over 0..J; the one scratch table Points serves
    // each reversal in turn.
    ReversePointList(Z, W, Points);
    ReverseTags(C, W, Tags);
    ReversePointList(VERTEX, J, Points);
    ReversePointList(VERTEX0, J, Points);
    // An index keeps naming the same vertex of the reversed polygons.
    ReverseVertexIndices(I, W, J, Indices);
    return 0;
}

int CleanMultVert(char t, int J, int W, const short Z[][2], const int I[], const char C[], short U[][2], int K[],
                  char E[], int& WW)
{
    if (Skipped(t, J))
        return 0;
    CircuitWriting out{U, K, E, 0, false};
    // The callback gets the last kept output index k and the input index i; returning true drops
    // Z[i].
    WW = MergeCircuit(Z, I, C, W, {.Routine = "CleanMultVert"}, out, [&](int k, int i) {
        if (!SamePoint(Z[i], U[k]))
            return false;
        // The repeat is dropped; a tooth tag moves onto the kept point.
        if (C[i] == 'c' || C[i] == 'f') {
            E[k] = C[i];
            K[k] = I[i];
        }
        return true;
    });
    return 0;
}

int KeepTag_f(char t, int J, int W, const short VERTEX0[][2], const short Z[][2], const int I[], const char C[],
              short U[][2], int K[], char E[], int, int)
{
    if (Skipped(t, J))
        return 0;
    J = GuardLastIndex(J, {.Routine = "KeepTag_f"});
    W = GuardLastIndex(W, {.Routine = "KeepTag_f"});
    if (W < 0)
        return 0;

    // Entries 0 and W are copied as they are, since only inner points have both neighbours P and
    // R.
    CopyCircuitEntry(Z, I, C, 0, U, K, E, 0);

    for (int i = 1; i <= W - 1; ++i) {
        int index = I[i];
        char tag = C[i];
        // For a diagonal incoming edge, Q becomes 'c' when the outgoing edge is axis-aligned or Q
        // lies strictly between P and R in x, and stays 'f' only when it is not strictly between
        // them in y: P=(10,10), Q=(20,30), R=(10,20) gives 100 and 200, so 'f'.
        if (tag == 'f') {
            const short* P = Z[i - 1];
            const short* Q = Z[i];
            const short* R = Z[i + 1];
            // Incoming edge along an axis: a matching tip becomes 'c' with the tip's index,
            // otherwise a straight run keeps 'f'; P=(10,10), Q=(10,30), R=(10,50) stays 'f' when
            // the tip does not match.
            if (Q[0] == P[0] || Q[1] == P[1]) {
                // The tip four offset vertices further on; beyond the offset polygon nothing matches.
                const int tip = I[i] + 4;
                if (tip >= 0 && tip <= J && SamePoint(VERTEX0[tip], Q)) {
                    index = tip;
                    tag = 'c';
                } else if ((P[0] == Q[0] && Q[0] == R[0]) || (P[1] == Q[1] && Q[1] == R[1])) {
                    tag = 'f';
                } else {
                    tag = 'c';
                }
            } else {
                // 64-bit products: differences of 16-bit coordinates reach 65535.
                if (Q[0] == R[0] || Q[1] == R[1])
                    tag = 'c';
                else if (static_cast<long long>(Q[0] - R[0]) * (Q[0] - P[0]) < 0)
                    tag = 'c';
                else if (static_cast<long long>(Q[1] - R[1]) * (Q[1] - P[1]) >= 0)
                    tag = 'f';
                else
                    tag = 'c';
            }
        }
        // Every inner point is written, tagged or not; only 'f' points can change tag or index.
        U[i][0] = Z[i][0];
        U[i][1] = Z[i][1];
        K[i] = index;
        E[i] = tag;
    }

    if (W >= 1)
        CopyCircuitEntry(Z, I, C, W, U, K, E, W);
    return 0;
}

}  // namespace ar
