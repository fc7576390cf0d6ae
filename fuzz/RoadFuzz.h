// One run of a program's whole road on the headless kit for the road
// harnesses, with the checks that every run must pass.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/RunTables.h"
#include "fuzz/RoadGeometry.h"

namespace fuzz {

// The input: when it starts with "keys:", the bytes up to the first line feed
// are the key script and the rest is the polygon file; otherwise all of it is
// the file and the script is empty (the first read gives Escape). An input
// that is empty leaves no polygon file at all. A file whose chain (as read)
// covers more of the window than a budget of drawing steps is not run (each
// such step costs some microseconds headless).
//
// The run: the headless kit reset (clock 0, empty call record), the script
// set, the file written as `polygonFile` in the scratch directory, the road
// run there over fresh guarded tables. Checked afterwards: exit code 0;
// stdout the console line and at most Mosaic "error" lines; stderr whole
// lines of text; J, J_ORIG, W and WW inside the tables; every index table
// entry a table index or -1; no guard entry touched; the circuit's tags
// settled; keys read only by the key wait after the tooth message and by the
// key loop, which ends at the first key that is not a mode letter; and, when
// the record is complete, the geometry of fuzz/RoadGeometry.h: the edges the
// validation accepted, and for a closed polygon its start, its orientation
// (`rotation`), its offset polygon (`xgrid`, `ygrid` the program's grid step)
// and the circuit's points.
void RunRoadChecked(DemoRoad road, Rotation rotation, int xgrid, int ygrid, const char* polygonFile,
                    const uint8_t* data, size_t size);

// A road harness: its name, the road it runs, the program's rotation and grid
// step and the polygon file that road reads. Each road harness defines kRoadHarness; fuzz/RoadHarness.cpp holds
// the libFuzzer entry points that run it through RunRoadChecked.
struct RoadHarness {
    const char* name;
    DemoRoad road;
    Rotation rotation;
    int xgrid, ygrid;
    const char* polygonFile;
};
extern const RoadHarness kRoadHarness;

}  // namespace fuzz
