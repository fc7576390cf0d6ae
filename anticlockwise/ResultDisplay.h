#pragma once

// Circuit road: polygon and offset polygon erased and drawn again.
void RedrawOutlines(const short VERTEX[][2], const short VERTEX0[][2], int J);
// Circuit road: the circuit blinks three times; the third showing stays.
void BlinkCircuit(const short U[][2], const char E[], int W, short XYmin[][2], short XYmax[][2], double Slope[]);
// Empty-input road: the message blinks three times; the third showing stays.
void BlinkEmptyInputMessage();
// Both roads: 2000 ms, then the help line in the current colour.
void ShowHelpLine();
