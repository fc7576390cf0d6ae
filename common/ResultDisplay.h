// The result display of both programs: outline redraw, circuit blink, help
// line, and the empty-input message.
#pragma once

#include "common/RunTables.h"

extern const char kHelpLine[];
extern const char kEmptyInputMessage[];

// Circuit road: polygon and offset polygon erased in BLACK and drawn again,
// the offset polygon LIGHTCYAN, the polygon WHITE.
void RedrawOutlines(const short VERTEX[][2], const short VERTEX0[][2], int J);
// The same for the run's polygon and offset polygon: a CircuitCompleted.
void RedrawRunOutlines(const RunTables& T);

// Circuit road: the circuit U[0..W] is shown 600 ms, erased 600 ms, twice,
// then shown for good: LIGHTBLUE and LIGHTRED segments, YELLOW overlaps, and
// YELLOW for each segment after a 'b' point where the circuit turns right.
// EdgeSharing refills the edge tables from the circuit.
void BlinkCircuit(const short U[][2], const char E[], int W, short XYmin[][2], short XYmax[][2], double Slope[]);

// Empty-input road: the message shown 300 ms, erased 300 ms, twice, then
// shown for good, in YELLOW at the message anchor.
void BlinkEmptyInputMessage();

// Both roads: after 2000 ms the help line, in whatever colour is current.
void ShowHelpLine();
