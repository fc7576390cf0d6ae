// Keeping a caller's last index inside the 700-entry tables.
#pragma once

// A last index past the tables' last entry (699) is cut to it, with one line
// on stderr naming the routine:
//   "<routine>: last index <last> lies past the tables' end, cut to 699\n".
// Any other value is returned as it is.
int ClampLastIndex(int last, const char* routine);

// As ClampLastIndex, and a negative last index is raised to 0, with the line
//   "<routine>: last index <last> lies before the tables' start, raised to 0\n".
int ClampLastIndexToTables(int last, const char* routine);

// True, and one line on stderr, when a last index lies past the tables' last
// entry and the routine refuses the call:
//   "<routine>: last index <last> lies past the tables' end, <consequence>\n".
bool RefuseLastIndex(int last, const char* routine, const char* consequence);

// last, cut to the tables' last entry without a message: for the routines
// that draw, write or re-trace what they are given and report nothing.
int LastIndexInTables(int last);
