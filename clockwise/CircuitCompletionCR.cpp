#include "clockwise/CircuitCompletionCR.h"

#include "clockwise/SettingsCR.h"
#include "clockwise/ToothMeasure.h"
#include "common/CleanMultVertDemo.h"
#include "common/ListRoutines.h"
#include "common/OffsetRetrace.h"
#include "common/TableIndex.h"
#include "common/Tables.h"

namespace cr {

namespace {

// Measures the tooth Z[p] at its own offset vertex and one offset vertex back
// (pieces from U[o] = Z[w]); moves it back only when that piece is strictly
// shorter. The measurement is skipped when it would need VERTEX0[-1] or the
// point after the circuit's last point, or when Tooth_c cannot build a piece.
void MoveToothWhenShorter(const short VERTEX0[][2], short Z[][2], char C[], int I[], short U[][2], char E[], int K[],
                          int J, int W, int w, int p, int o)
{
    const int at = I[p];
    const int back = at - 1;
    if (p + 1 > W || !IndexWithin(at, J) || !IndexWithin(back, J))
        return;

    bool builtHere = false, builtBack = false;
    const double L1 = Tooth_c(w, o, at, VERTEX0[at][0], VERTEX0[at][1], I, C, Z, VERTEX0, K, E, U, J, builtHere);
    const double L2 = Tooth_c(w, o, back, VERTEX0[back][0], VERTEX0[back][1], I, C, Z, VERTEX0, K, E, U, J, builtBack);
    if (!builtHere || !builtBack)
        return;
    if (L2 < L1) {
        I[p] = back;
        Z[p][0] = VERTEX0[back][0];
        Z[p][1] = VERTEX0[back][1];
        C[p] = 'c';
    }
}

// Rebuilds the segment from U[o] (o = Out.Last) to Z[p] along the offset
// polygon, starting at the offset vertex K[o]. Returns the new last index, or
// -1 when the walk would need an offset vertex outside VERTEX0[0..J] (nothing
// is written).
int RebuildSegment(const short VERTEX0[][2], const short Z[][2], const char C[], const int I[], CircuitWriting& Out,
                   int J, int p)
{
    const int o = Out.Last;
    const int q = Out.K[o];
    const int end = I[p];
    if (!IndexWithin(q, J) || (q < end && end - 1LL > J))
        return -1;
    if (!AppendCircuitEntry(Out, VERTEX0[q][0], VERTEX0[q][1], q, 'r'))
        return o;
    const WalkRule rule = {.AppendTurn = kRightTurn,
                           .BackTurns = kRepairWalkBackTurns,
                           .StopTags = kRepairWalkStopTags,
                           .MaxBack = kAnyNumberBack};
    const int last = WalkAlong(VERTEX0, J, q, end, 'r', {Z[p][0], Z[p][1], end, C[p]}, Out, rule, o);
    if (last < 0)
        Out.Last = o;  // the entry at o + 1 is left as scratch
    return last;
}

}  // namespace

void ReverseCircuitAndOffsetPolygon(short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[], char E[],
                                    int K[], int J, int W)
{
    ReversePointList(Z, W, H);
    ReverseTags(C, W, E);
    ReversePointList(VERTEX0, J, H);
    ReverseVertexIndices(I, W, J, K);
}

void MergeStraightPoints(short Z[][2], char C[], int I[], short U[][2], char E[], int K[], int& W, int& WW)
{
    CleanMultVertDemo(W, Z, I, C, U, K, E, WW);
    for (int k = 0; k <= WW; ++k)
        CopyCircuitEntry(U, K, E, k, Z, I, C, k);
    W = WW;
}

bool ToothBesideVertex(const short VERTEX[][2], const short Z[][2], const char C[], const int I[], int p, int J)
{
    if (C[p] != 'c' || I[p] < 0 || I[p] > J - 1)
        return false;
    return OneGridStepApart(Z[p], VERTEX[J - 1 - I[p]], Xgrid, Ygrid);
}

int ToothPass(const short VERTEX[][2], const short VERTEX0[][2], short Z[][2], char C[], int I[], short U[][2],
              char E[], int K[], int J, int W)
{
    J = GuardLastIndex(J, {.Routine = "ToothPass"});
    W = GuardLastIndex(W, {.Routine = "ToothPass"});
    CircuitWriting out{U, K, E, 0, false};
    if (!StartCircuitCopy(Z, I, C, W, out))
        return W;

    for (int w = 1; w <= W - 1 && !out.Full; ++w) {
        const int p = w + 1;
        const int o = out.Last;
        K[o] = I[w];
        if (ToothBesideVertex(VERTEX, Z, C, I, p, J))
            MoveToothWhenShorter(VERTEX0, Z, C, I, U, E, K, J, W, w, p, o);

        if (C[p] == 'c' || C[w] == 'c') {
            if (RebuildSegment(VERTEX0, Z, C, I, out, J, p) >= 0)
                continue;
            // Without the offset vertices it needs, the segment stays as it is.
        }
        if (!AppendCircuitEntry(out, Z[p][0], Z[p][1], I[p], C[p]))
            break;
    }
    if (out.Full)
        ReportCircuitCut("tooth-repaired circuit");
    return out.Last;
}

int OffsetRetracePass(const short U[][2], const char E[], const int K[], int W, const short VERTEX0[][2], int J,
                      short Z[][2], char C[], int I[])
{
    return OffsetRetrace(U, E, K, W, VERTEX0, J, Z, C, I, kRepairWalkStopTags);
}

int StraightThroughPass(const short Z[][2], const char C[], const int I[], int W, short U[][2], char E[], int K[])
{
    int last = -1;
    CleanMultVertDemo(W, Z, I, C, U, K, E, last);
    return last;
}

void RepairAndCompleteCircuit(const short VERTEX[][2], short VERTEX0[][2], short H[][2], short Z[][2], char C[],
                              int I[], short U[][2], char E[], int K[], int J, int& W, int& WW)
{
    J = GuardLastIndex(J, {.Routine = "RepairAndCompleteCircuit"});
    W = GuardLastIndex(W, {.Routine = "RepairAndCompleteCircuit"});

    ReverseCircuitAndOffsetPolygon(VERTEX0, H, Z, C, I, E, K, J, W);
    MergeStraightPoints(Z, C, I, U, E, K, W, WW);
    if (J < 1)
        return;

    W = ToothPass(VERTEX, VERTEX0, Z, C, I, U, E, K, J, W);
    W = OffsetRetracePass(U, E, K, W, VERTEX0, J, Z, C, I);
    W = StraightThroughPass(Z, C, I, W, U, E, K);
}

}  // namespace cr
