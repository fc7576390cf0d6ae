#include "anticlockwise/CircuitCompletion.h"

#include "anticlockwise/SettingsAR.h"
#include "common/CleanMultVertDemo.h"
#include "common/ListRoutines.h"
#include "common/OffsetRetrace.h"
#include "common/Tables.h"

namespace ar {

void CompleteCircuit(short VERTEX[][2], const short VERTEX0[][2], short H[][2], short Z[][2], int I[], char C[],
                     short U[][2], int K[], char E[], int J, int& W, int WW)
{
    if (J >= 1) {
        const int last = OffsetRetrace(U, E, K, WW, VERTEX0, J, Z, C, I, kRetraceStopTags);
        CleanMultVertDemo(last, Z, I, C, U, K, E, W);
    }

    // The polygon back in its original order; the offset polygon stays reversed.
    ReversePointList(VERTEX, J, H);
}

void ApplyFixedEdit(short U[][2], char E[], int& W)
{
    // Only entries inside the circuit are read: a circuit ending at 69 keeps
    // the x of its point 69, one ending at 68 or before is edited only by the
    // removal below.
    if (W >= 69)
        U[68][1] = U[69][1];
    if (W >= 70) {
        U[69][0] = U[70][0];
        U[68][0] = U[70][0];
    }

    if (W < 68 || W > kLastEntry)
        return;
    for (int k = 69; k <= W; ++k) {
        U[k - 1][0] = U[k][0];
        U[k - 1][1] = U[k][1];
        E[k - 1] = E[k];
    }
    W = W - 1;
}

}  // namespace ar
