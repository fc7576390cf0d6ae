#include "common/CleanMultVertDemo.h"

#include "common/Geometry.h"
#include "common/ListRoutines.h"
#include "common/TableIndex.h"
#include "common/Tables.h"

int CleanMultVertDemo(int W, const short Z[][2], const int I[], const char C[], short U[][2], int K[], char E[],
                      int& WW)
{
    CircuitWriting out{U, K, E, 0, false};
    WW = MergeCircuit(Z, I, C, W, {.Routine = "CleanMultVertDemo"}, out, [&](int k, int i) {
        if (FunGeAngle2(U[k - 1][0], U[k - 1][1], U[k][0], U[k][1], Z[i][0], Z[i][1]) != kStraight)
            return false;
        // Straight through (or a repeat): the new point replaces the kept one,
        // which keeps its tag unless that was a plain border tag.
        U[k][0] = Z[i][0];
        U[k][1] = Z[i][1];
        K[k] = I[i];
        if (E[k] == 'b')
            E[k] = C[i];
        return true;
    });
    return 0;
}
