// Overlaps of a circuit with itself, and the cross marker.
#pragma once

// Draws in YELLOW every stretch where two segments of U[0..W] overlap;
// refills the edge tables from the circuit.
int EdgeSharing(const short U[][2], short XYmin[][2], short XYmax[][2], double Slope[], int W, int Xconst);

// A plus of four arms of length Arm around (x, y) in CrossColor; leaves
// ColorIn as the drawing colour and (x, y) as the current position.
int Cross(short x, short y, int Arm, int ColorIn, int CrossColor);
