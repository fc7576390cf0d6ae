// Reading the polygon file.
#pragma once

// Reads the polygon file `name`: the index J of the last point, then the
// points into VERTEX[0..J]. Writes one line feed to stdout after the count.
// J_ORIG is set equal to J. Bad input gets one line on stderr each:
//  - a file that cannot be opened (the message names the cause), that is not
//    a regular file (a FIFO, a directory, a device: refused without waiting),
//    or that does not start with a number in the int range: J = 0, no point
//    read;
//  - a count above 699: points 0 to 699 are read at most;
//  - a point that cannot be read (not a number, a coordinate outside
//    -32768..32767, the file ending early): the points before it are kept and
//    J is the index of the last one read in full (-1 when there is none).
// A count of 0 or less is no error: J = 0 reads one point, a negative J none.
// A polygon (J >= 1) with points outside the window gets one line on stderr
// that says so.
void ReadPolygonFile(const char* name, short VERTEX[][2], int& J, int& J_ORIG);
