#include "common/OffsetRetrace.h"

#include <cstdio>

#include "common/Geometry.h"
#include "common/ListRoutines.h"
#include "common/OffsetWalk.h"
#include "common/TableIndex.h"
#include "common/Tables.h"

int OffsetRetrace(const short U[][2], const char E[], const int K[], int WW, const short VERTEX0[][2], int J,
                  short Z[][2], char C[], int I[], const char* StopTags)
{
    WW = LastIndexInTables(WW);
    if (WW < 0)
        return WW;

    CopyCircuitEntry(U, K, E, 0, Z, I, C, 0);
    if (WW == 0)
        return 0;
    CopyCircuitEntry(U, K, E, 1, Z, I, C, 1);

    int m = 1;
    bool full = false;
    for (int k = 2; k <= WW && !full; ++k) {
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
            m = WalkAlong(VERTEX0, J, q, to, 'r', U[k][0], U[k][1], to, E[k], Z, I, C, m, kRightTurn,
                          kWalkLeft | kWalkStraight, floor, StopTags, -1, full);
        } else {
            if (m + 1 > kLastEntry) {
                full = true;
                break;
            }
            ++m;
            CopyCircuitEntry(U, K, E, k, Z, I, C, m);
        }
    }
    if (full)
        std::fputs("re-traced circuit needs more than 700 points: cut at entry 699\n", stderr);
    return m;
}
