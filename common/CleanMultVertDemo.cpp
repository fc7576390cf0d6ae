#include "common/CleanMultVertDemo.h"

#include "common/Geometry.h"
#include "common/TableIndex.h"
#include "common/Tables.h"

int CleanMultVertDemo(int W, const short Z[][2], const int I[], const char C[], short U[][2], int K[], char E[],
                      int& WW)
{
    W = ClampLastIndex(W, "CleanMultVertDemo");
    if (W < 0) {
        WW = -1;
        return 0;
    }

    U[0][0] = Z[0][0];
    U[0][1] = Z[0][1];
    K[0] = I[0];
    E[0] = C[0];
    if (W == 0) {
        WW = 0;
        return 0;
    }
    U[1][0] = Z[1][0];
    U[1][1] = Z[1][1];
    K[1] = I[1];
    E[1] = C[1];
    int k = 1;

    for (int i = 2; i <= W; ++i) {
        const int a = FunGeAngle2(U[k - 1][0], U[k - 1][1], U[k][0], U[k][1], Z[i][0], Z[i][1]);
        if (a == kStraight) {
            // Straight through (or a repeat): the new point replaces the kept one,
            // which keeps its tag unless that was a plain border tag.
            U[k][0] = Z[i][0];
            U[k][1] = Z[i][1];
            K[k] = I[i];
            if (E[k] == 'b')
                E[k] = C[i];
        } else {
            ++k;
            U[k][0] = Z[i][0];
            U[k][1] = Z[i][1];
            K[k] = I[i];
            E[k] = C[i];
        }
    }
    WW = k;
    return 0;
}
