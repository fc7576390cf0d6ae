// Checking a polygon file as a program's run will meet it, at once: the
// program's own reader and its whole road on the headless kit, whose clock
// is virtual, so the banner's and the checks' delays take no time.
#pragma once

#include <cstdio>

#include "common/PolygonFile.h"
#include "tools/HeadlessRoad.h"

// Reads `path` with the programs' reader (the count-of-0 line and the notes
// on the file's layout written), its line feed kept off stdout and its lines
// on stderr copied to `report` (nullptr: dropped); `summary` (when given)
// gets the reader's summary. Returns the number of lines copied.
int ReadPolygonQuietly(const char* path, short VERTEX[][2], int& J, int& J_ORIG, std::FILE* report,
                       PolygonFileSummary* summary = nullptr);

// Reads `path` with the program's reader and runs the program's whole road
// over it on the headless kit (which it resets), its key loop shown Mosaic
// mode, in a directory of its own. Writes to `report`, one line each, every
// line starting with `path`:
//  - the reader's lines, with its notes on a separator that is a plain
//    number and on words after the last point;
//  - for every edge the run rejects its end points, the check that rejects
//    it and the earlier edge or point it meets, and the point dropped with
//    it; every edge that is neither horizontal nor vertical;
//  - every edge of the chain the run keeps that is neither horizontal nor
//    vertical because a rejection dropped the points between its ends;
//  - when the polygon is not closed or anything was said so far, whether it
//    is closed and whether the chain the run keeps still closes;
//  - what the road meets after that: each tooth-index stop (anticlockwise
//    program) and the key it waits for, each circuit cut at 700 points, each
//    Mosaic tile without an inner point (the console's "error" lines), any
//    other line the road writes on stderr, and the empty-input road when
//    nothing above has said that the run takes it (a file that gives no
//    point at all says so in the reader's line).
// A file that the whole road takes without any of these writes nothing.
// Returns the number of lines written. The road's stdout and stderr are kept
// off the process's own.
int CheckPolygonFile(const char* path, CheckedProgram program, std::FILE* report);
