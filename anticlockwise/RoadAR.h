// The whole road of one anticlockwise run over the driver's tables.
#pragma once

namespace ar {

int RunDemoTavrinAR(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                    int IndSharedEdge[], short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[],
                    short U[][2], char E[], int K[], int& J, int& J_ORIG, int& W, int& WW);

}  // namespace ar
