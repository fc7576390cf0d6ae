// The result display of both programs: outline redraw, circuit blink, help
// line, and the empty-input message.
#pragma once

#include "common/RunTables.h"
#include "common/Setting.h"

extern const char kHelpLine[];
extern const char kEmptyInputMessage[];

// Circuit road: polygon and offset polygon erased in BLACK and drawn again,
// the offset polygon LIGHTCYAN, the polygon WHITE.
void RedrawOutlines(const short VERTEX[][2], const short VERTEX0[][2], int J);
// The same for the run's polygon and offset polygon: a CircuitCompleted.
void RedrawRunOutlines(const RunTables& T);

// How often something blinks and for how long (ms) it is shown and erased.
struct BlinkTimes {
    Setting<int> Blinks, ShowTime, EraseTime;
};

// One program's result display.
//   Circuit: the circuit blink (the last showing stays, without a wait)
//   EmptyInput: the empty-input message (the last showing stays, after its
//     show time)
//   HelpLinePause: ms before the help line
struct ResultDisplaySettings {
    BlinkTimes Circuit, EmptyInput;
    Setting<int> HelpLinePause;
};

// Circuit road: the circuit U[0..W] is shown and erased Display.Circuit.Blinks
// - 1 times, then shown for good: LIGHTBLUE and LIGHTRED segments, YELLOW
// overlaps, and YELLOW for each segment after a 'b' point where the circuit
// turns right. EdgeSharing refills the edge tables from the circuit.
void BlinkCircuit(const short U[][2], const char E[], int W, short XYmin[][2], short XYmax[][2], double Slope[],
                  const ResultDisplaySettings& Display);

// Empty-input road: the message shown and erased Display.EmptyInput.Blinks - 1
// times, then shown for good, in YELLOW at the message anchor.
void BlinkEmptyInputMessage(const ResultDisplaySettings& Display);

// Both roads: after Display.HelpLinePause the help line, in whatever colour
// is current.
void ShowHelpLine(const ResultDisplaySettings& Display);
