#include "clockwise/CircuitStep.h"

#include "clockwise/CircuitCompletionCR.h"
#include "clockwise/SettingsCR.h"
#include "common/CircuitBuild.h"

namespace cr {

void BuildCircuit(RunTables& T, CircuitCompleted Completed)
{
    if (T.J >= 1)
        BuildRawCircuit(T.VERTEX, T.VERTEX0, T.H, T.Z, T.C, T.I, T.J, T.W, kCircuit);
    else
        T.W = 0;  // the reversal and merge below run on the empty-input road too

    RepairAndCompleteCircuit(T.VERTEX, T.VERTEX0, T.H, T.Z, T.C, T.I, T.U, T.E, T.K, T.J, T.W, T.WW);

    if (T.J >= 1 && Completed != nullptr)
        Completed(T);
}

}  // namespace cr
