// The whole road of one anticlockwise run over the driver's tables.
#pragma once

#include "common/RunTables.h"

namespace ar {

// Opens the window, shows the banner, starts the sound, reads
// "DataPellorin-AR.txt", validates, normalises and orients the polygon
// anticlockwise, builds the offset polygon inside it and the circuit with
// its tooth repair, shows the result and runs the key loop (or, when nothing
// usable was read, the empty-input road), stops the sound. Returns 0.
// The road is a DemoRoad.
int RunDemoTavrinAR(RunTables& T);

}  // namespace ar
