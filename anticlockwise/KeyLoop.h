#pragma once

// Every tag other than 'b' becomes 'b' on a polygon vertex, 'r' elsewhere.
void SettleTags(const short VERTEX[][2], int J, const short U[][2], char E[], int W);
// Reads keys and redraws in the selected display mode until a key outside
// the eight mode letters.
void RunKeyLoop(const short VERTEX[][2], const short VERTEX0[][2], int J, const short U[][2], const char E[], int W,
                short XYmin[][2], short XYmax[][2], double Slope[]);
