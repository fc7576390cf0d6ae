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
// A count of 0 or less is no fault: J = 0 reads one point, a negative J none;
// with NoEdgeLine::kWritten one line on stderr says that the polygon has no
// edge (the programs ask for it: their run then shows the empty-input
// message; a caller that wants the faults alone leaves it out).
// A polygon (J >= 1) with points outside the window gets one line on stderr
// that says so. A message on a point names the likely cause where the words
// around it show one: letters glued to a number ("48O"), a missing separator
// ("120 480"), a fraction ("120.5"), separators without blanks ("120,120"),
// a separator after the count ("4 ,"); a file that starts with a byte order
// mark is named as such, and a separator word glued to a number that holds a
// byte an editor does not show (a NUL byte, another control byte) names the
// byte as \xHH.
// With LayoutNotes::kWritten (the check of a polygon file asks for them; the
// programs do not), two layouts that read without a fault but are hardly
// meant get one line each, the points read staying as they are:
//  - the first separator word that is a plain number ("point 0: the
//    separator after x is the number 120"): most likely a separator is
//    missing there, and the numbers after it are read one place off (left
//    out when the line that says why reading stopped names that same word);
//  - words after the last point, when all points were read: how many and how
//    many of them are numbers, and, when they read as further points, the
//    index of the last point that would take them in.
// When `summary` is given it receives the count as the file gives it (0 when
// there is none) and how many points were read in full.
enum class NoEdgeLine { kLeftOut, kWritten };
enum class LayoutNotes { kLeftOut, kWritten };
struct PolygonFileSummary {
    long long count;
    int pointsRead;
};
void ReadPolygonFile(const char* name, short VERTEX[][2], int& J, int& J_ORIG,
                     NoEdgeLine noEdge = NoEdgeLine::kLeftOut, LayoutNotes notes = LayoutNotes::kLeftOut,
                     PolygonFileSummary* summary = nullptr);
