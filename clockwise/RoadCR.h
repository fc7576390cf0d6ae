// The whole road of one clockwise run over the driver's tables.
#pragma once

namespace cr {

// Opens the window, shows the banner, starts the sound, reads
// "DataPellorin-CR.txt", validates, normalises and orients the polygon
// clockwise, builds the offset polygon outside it and the circuit seeded at
// its start vertex, repairs and completes the circuit, shows the result and
// runs the key loop (or, when nothing usable was read, the empty-input road),
// stops the sound. Returns 0.
// The tables are those of common/RunTables.h; the road is a DemoRoad.
int RunDemoTavrinCR(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                    int IndSharedEdge[], short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[],
                    short U[][2], char E[], int K[], int& J, int& J_ORIG, int& W, int& WW);

}  // namespace cr
