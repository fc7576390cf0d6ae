// The anticlockwise program's circuit step: from the offset polygon to the
// final circuit, as its road takes it.
#pragma once

#include "common/RunTables.h"

namespace ar {

// From the polygon T.VERTEX[0..J] and its offset polygon T.VERTEX0[0..J] to
// the final circuit T.U, T.E [0..W]: the raw circuit (only when J >= 1), the
// backward transform, the tooth repair (T.WW its last index) and the
// completion; then, for a run with a circuit (J >= 1), Completed(T) and the
// fixed edit of points 68 to 70. VERTEX is back in its order, VERTEX0 stays
// reversed; Z, C, I, K and H are work tables.
void BuildCircuit(RunTables& T, CircuitCompleted Completed);

}  // namespace ar
