// The whole road of one clockwise run over the driver's tables.
#pragma once

#include "common/RunTables.h"

namespace cr {

// Opens the window, shows the banner, starts the sound, reads
// "DataPellorin-CR.txt", validates, normalises and orients the polygon
// clockwise, builds the offset polygon outside it and the circuit seeded at
// its start vertex, repairs and completes the circuit, shows the result and
// runs the key loop (or, when nothing usable was read, the empty-input road),
// stops the sound. Returns 0.
// The road is a DemoRoad.
int RunDemoTavrinCR(RunTables& T);

}  // namespace cr
