#include "common/OffsetRetrace.h"

#include "common/Geometry.h"
#include "common/ListRoutines.h"
#include "common/OffsetWalk.h"
#include "common/TableIndex.h"
#include "common/Tables.h"

namespace {

// The walk of the re-trace keeps right turns and backs up over left turns
// and straight-on points.
constexpr int kRetraceBackTurns = kWalkLeft | kWalkStraight;

}  // namespace

int OffsetRetrace(const short U[][2], const char E[], const int K[], int WW, const short VERTEX0[][2], int J,
                  short Z[][2], char C[], int I[], const char* StopTags)
{
    WW = GuardLastIndex(WW, {});
    CircuitWriting out{Z, I, C, 0, false};
    if (!StartCircuitCopy(U, K, E, WW, out))
        return WW;
    const WalkRule rule = {
        .AppendTurn = kRightTurn, .BackTurns = kRetraceBackTurns, .StopTags = StopTags, .MaxBack = kAnyNumberBack};

    for (int k = 2; k <= WW && !out.Full; ++k) {
        const int m = out.Last;
        const int a = FunGeAngle2(Z[m - 1][0], Z[m - 1][1], Z[m][0], Z[m][1], U[k][0], U[k][1]);
        const int q = I[m - 1];
        const int to = K[k];
        // The walk needs VERTEX0[q] and, when it runs, VERTEX0[q + 1 .. to - 1];
        // without them the corner stays as it is.
        const bool walkable = q >= 0 && q <= J && (q >= to || to - 1 <= J);
        if (a == kRightTurn && C[m] == 'b' && walkable) {
            Z[m][0] = VERTEX0[q][0];
            Z[m][1] = VERTEX0[q][1];
            I[m] = q;
            const int floor = m - 1;
            out.Last = WalkAlong(VERTEX0, J, q, to, 'r', {U[k][0], U[k][1], to, E[k]}, out, rule, floor);
        } else if (!AppendCircuitEntry(out, U[k][0], U[k][1], K[k], E[k])) {
            break;
        }
    }
    if (out.Full)
        ReportCircuitCut("re-traced circuit");
    return out.Last;
}
