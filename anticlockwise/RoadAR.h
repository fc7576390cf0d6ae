// The whole road of one anticlockwise run over the driver's tables.
#pragma once

namespace ar {

// Opens the window, shows the banner, starts the sound, reads
// "DataPellorin-AR.txt", validates, normalises and orients the polygon
// anticlockwise, builds the offset polygon inside it and the circuit with
// its tooth repair, shows the result and runs the key loop (or, when nothing
// usable was read, the empty-input road), stops the sound. Returns 0.
// The tables are those of common/RunTables.h; the road is a DemoRoad.
int RunDemoTavrinAR(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                    int IndSharedEdge[], short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[],
                    short U[][2], char E[], int K[], int& J, int& J_ORIG, int& W, int& WW);

}  // namespace ar
