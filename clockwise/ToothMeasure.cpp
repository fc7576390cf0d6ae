#include "clockwise/ToothMeasure.h"

#include "common/ListRoutines.h"
#include "common/TableIndex.h"
#include "common/Tables.h"

namespace cr {

namespace {

// The first leg may back up over the tooth point it started from, never over
// an 'f' point; the second leg keeps the tooth vertex the first leg reached.
constexpr WalkRule kToToothWalk = {
    .AppendTurn = kRightTurn, .BackTurns = kToothPieceBackTurns, .StopTags = "f", .MaxBack = kAnyNumberBack};
constexpr WalkRule kFromToothWalk = {
    .AppendTurn = kRightTurn, .BackTurns = kToothPieceBackTurns, .StopTags = "fc", .MaxBack = kAnyNumberBack};

// The offset vertices a leg from index From to index To offers (the end
// point itself aside) all lie inside VERTEX0[0..J].
bool LegInside(int From, int To, int J)
{
    return From >= To || static_cast<long long>(To) - 1 <= J;
}

}  // namespace

double Tooth_c(int i, int r, int ToothIndex, short ToothVertX, short ToothVertY, const int I[], const char C[],
               const short Z[][2], const short VERTEX0[][2], int K[], char E[], short U[][2], int J, bool& Built)
{
    Built = false;
    if (J < 0 || J > kLastEntry || r < 0 || r > kLastEntry || i < 0 || i + 2LL > kLastEntry)
        return 0.0;

    // Everything the piece needs is checked before anything is written.
    const int q = K[r];
    const int end = I[i + 2];
    if (!IndexWithin(q, J) || !LegInside(q, ToothIndex, J))
        return 0.0;
    const bool firstLegRuns = q < ToothIndex;
    const int p = firstLegRuns ? ToothIndex : q;  // the restart vertex
    if (!IndexWithin(p, J) || !LegInside(p, end, J))
        return 0.0;
    // Each offered point takes at most one new entry; the start and the
    // restart take one each.
    const long long lastPossible = r + 2LL + (firstLegRuns ? ToothIndex - static_cast<long long>(q) : 0) +
                                   (p < end ? end - static_cast<long long>(p) : 0);
    if (lastPossible > kLastEntry)
        return 0.0;

    // Start: the circuit point before the tooth point, then the offset vertex
    // its index names.
    U[r][0] = Z[i][0];
    U[r][1] = Z[i][1];
    E[r] = C[i];
    PutCircuitEntry(U, K, E, r + 1, VERTEX0[q][0], VERTEX0[q][1], q, 'r');
    CircuitWriting piece{U, K, E, r + 1, false};

    int k =
        WalkAlong(VERTEX0, J, q, ToothIndex, 'r', {ToothVertX, ToothVertY, ToothIndex, 'c'}, piece, kToToothWalk, r);
    if (k < 0 || piece.Full)
        return 0.0;

    // Restart at the offset vertex of the last point (the tooth vertex when
    // the first leg ran); a repeat of the tooth vertex is replaced at once.
    PutCircuitEntry(U, K, E, k + 1, VERTEX0[p][0], VERTEX0[p][1], p, 'r');
    piece.Last = k + 1;
    k = WalkAlong(VERTEX0, J, p, end, 'r', {Z[i + 2][0], Z[i + 2][1], end, C[i + 2]}, piece, kFromToothWalk, r);
    if (k < 0 || piece.Full)
        return 0.0;

    Built = true;
    return RouteLength(U, r, k);
}

}  // namespace cr
