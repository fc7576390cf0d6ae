// DemoTavrin-AR: the anticlockwise demonstration.
#include "../common/Tables.h"
#include "RoadAR.h"

int main()
{
    static short VERTEX[kTableSize][2], WERTEX[kTableSize][2], XYmin[kTableSize][2], XYmax[kTableSize][2];
    static double Slope[kTableSize];
    static int IndSharedEdge[kTableSize];
    static short VERTEX0[kTableSize][2], H[kTableSize][2], Z[kTableSize][2], U[kTableSize][2];
    static char C[kTableSize], E[kTableSize];
    static int I[kTableSize], K[kTableSize];
    int J = 0, J_ORIG = 0, W = 0, WW = 0;
    return ar::RunDemoTavrinAR(VERTEX, WERTEX, XYmin, XYmax, Slope, IndSharedEdge, VERTEX0, H, Z, C, I, U, E, K, J, J_ORIG,
                               W, WW);
}
