// Edge tables and turn codes.
#pragma once

// Fills entry J-1 of the edge tables for the edge VERTEX[J-1] -> VERTEX[J].
int Arena(const short VERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[], int J, int Xconst);

// Turn at VERTEX[Second] for VERTEX[First] -> VERTEX[Second] -> VERTEX[Third],
// decided from the slope of the out-edge (Slope[Second]).
int FunReAngle2(const short VERTEX[][2], int First, int Second, int Third, const double Slope[], int Xconst);

// Turn at P2 for the path P1 -> P2 -> P3.
int FunGeAngle2(short VERT1X, short VERT1Y, short VERT2X, short VERT2Y, short VERT3X, short VERT3Y);
