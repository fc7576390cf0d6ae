// The clockwise program's circuit step: from the offset polygon to the final
// circuit, as its road takes it.
#pragma once

#include "common/RunTables.h"

namespace cr {

// From the polygon T.VERTEX[0..J] and its offset polygon T.VERTEX0[0..J] to
// the final circuit T.U, T.E [0..W]: the raw circuit seeded at the start
// vertex (only when J >= 1; otherwise W is 0), then the tooth repair and
// completion (T.WW the last index of its merge); then, for a run with a
// circuit (J >= 1), Completed(T). VERTEX0 stays reversed; Z, C, I, K and H
// are work tables.
void BuildCircuit(RunTables& T, CircuitCompleted Completed);

}  // namespace cr
