/*
 * Forwards to the shared raw-circuit builder with the seed on the offset polygon, so the circuit
 * starts and ends there.
 */
#include "CircuitConstruction.h"

#include "../common/CircuitBuild.h"

namespace ar {

void BuildCircuit(short VERTEX[][2], const short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[], int J,
                  int& W)
{
    BuildRawCircuit(VERTEX, VERTEX0, H, Z, C, I, J, W, kSeedOnOffset);
}

}  // namespace ar
