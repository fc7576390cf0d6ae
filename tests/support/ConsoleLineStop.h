// Runs a program's road with its stdout a full pipe, so that the road stops
// in the write of its console line, and looks from another thread at what
// the road has done by that moment.
#pragma once

#include <string>

#include "tests/support/RoadRunner.h"

namespace road {

// What a watcher saw while the road stood in the write of the console line.
struct ConsoleLineMoment {
    bool reached = false;     // the road was seen blocked in write(1, ...)
    long calls = -1;          // kit calls recorded by then
    bool soundLast = false;   // the last of them started the sound
    long filePos = -1;        // how far the open polygon file had been read (-1: not open)
    std::string stdoutAfter;  // what the road wrote to stdout in all
    int exitCode = -1;
    int J_ORIG = -99;
};

// Writes `polygonText` as the program's polygon file into `workDir`, runs the
// road there with the key script `keys` and gives back what was seen; the
// watcher gives up after 10 s (reached stays false).
ConsoleLineMoment RunUntilConsoleLine(const Program& program, const std::string& polygonText, const std::string& keys,
                                      const std::string& workDir);

}  // namespace road
