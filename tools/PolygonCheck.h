// Checking a polygon file as a program's run will meet it, at once: the
// program's own reader and edge validation on the headless kit, whose clock
// is virtual, so the banner's and the checks' delays take no time.
#pragma once

#include <cstdio>

// Which program's reader settings and edge checks the check uses.
enum class CheckedProgram { kAnticlockwise, kClockwise };

// Reads `path` with the program's reader and, when it gives an edge, runs the
// program's edge validation over it on the headless kit (which it resets).
// Writes to `report`, one line each, every line starting with `path`: the
// reader's lines; for every edge the run will reject its end points, the
// check that rejects it and the earlier edge or point it meets, and the point
// dropped with it; every edge that is neither horizontal nor vertical; and,
// when the polygon is not closed or anything else was said, whether it is
// closed and whether the points the run keeps still close it. A clean, closed
// file writes nothing. Returns the number of lines written. The reader's line
// feed on stdout is kept off stdout.
int CheckPolygonFile(const char* path, CheckedProgram program, std::FILE* report);
