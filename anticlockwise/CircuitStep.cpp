/*
 * Runs the circuit phases of one anticlockwise run over a RunTables bundle in the road's order,
 * with the drawing step handed in as Completed.
 */
#include "anticlockwise/CircuitStep.h"

#include "anticlockwise/CircuitCompletion.h"
#include "anticlockwise/CircuitLists.h"
#include "anticlockwise/SettingsAR.h"
#include "anticlockwise/ToothRepair.h"
#include "common/CircuitBuild.h"
#include "common/Tables.h"

namespace ar {

void BuildCircuit(RunTables& T, CircuitCompleted Completed)
{
    // Only a run with a polygon gets a raw circuit; the three routines after it skip their list
    // work on J < 1 by themselves.
    if (T.J >= 1)
        BuildRawCircuit(T.VERTEX, T.VERTEX0, T.H, T.Z, T.C, T.I, T.J, T.W, kCircuit);

    BackwardTransform(kListMode, T.J, T.W, T.VERTEX, T.VERTEX0, T.Z, T.I, T.C);
    RepairVertex(kListMode, T.J, Xgrid, Ygrid, T.W, T.VERTEX, T.VERTEX0, T.Z, T.I, T.C, T.U, T.K, T.E, T.WW);
    CompleteCircuit(T.VERTEX, T.VERTEX0, T.H, T.Z, T.I, T.C, T.U, T.K, T.E, T.J, T.W, T.WW);

    if (T.J < 1)
        return;
    // On the road the outlines are drawn again here, before the fixed edit.
    if (Completed != nullptr)
        Completed(T);
    ApplyFixedEdit(T.U, T.E, T.W);
}

}  // namespace ar
