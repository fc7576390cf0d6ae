#include "RoadAR.h"

#include "../common/KeyLoop.h"
#include "../common/PolygonFile.h"
#include "../common/ResultDisplay.h"
#include "../common/Tables.h"
#include "../kit/bgikit.h"
#include "CircuitCompletion.h"
#include "CircuitConstruction.h"
#include "CircuitLists.h"
#include "EdgeValidation.h"
#include "InitScreen.h"
#include "Normalisation.h"
#include "OffsetPolygon.h"
#include "ToothRepair.h"

namespace ar {

int RunDemoTavrinAR(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                    int IndSharedEdge[], short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[],
                    short U[][2], char E[], int K[], int& J, int& J_ORIG, int& W, int& WW)
{
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    InitScreen();

    // Played once while the road goes on; started before the polygon file is opened.
    PlaySoundA(".\\Lirenne.wav", nullptr, SND_FILENAME | SND_ASYNC);

    ReadPolygonFile("DataPellorin-AR.txt", VERTEX, J, J_ORIG);

    if (J >= 1)
        ValidateEdges(VERTEX, WERTEX, XYmin, XYmax, Slope, IndSharedEdge, J);
    else
        J = 0;  // no polygon: a count of 0 or less takes the empty-input road

    // A count of 0 or less collects no chain at all.
    NormaliseAndOrient(VERTEX, WERTEX, XYmin, XYmax, Slope, J, J_ORIG >= 1);
    BuildOffsetPolygon(VERTEX, Slope, VERTEX0, H, J);

    if (J >= 1)
        BuildCircuit(VERTEX, VERTEX0, H, Z, C, I, J, W);

    BackwardTransform('a', J, W, VERTEX, VERTEX0, Z, I, C);
    RepairVertex('a', J, Xgrid, Ygrid, W, VERTEX, VERTEX0, Z, I, C, U, K, E, WW);
    CompleteCircuit(VERTEX, VERTEX0, H, Z, I, C, U, K, E, J, W, WW);

    if (J >= 1) {
        RedrawOutlines(VERTEX, VERTEX0, J);
        ApplyFixedEdit(U, E, W);
        BlinkCircuit(U, E, W, XYmin, XYmax, Slope);
    } else {
        BlinkEmptyInputMessage();
    }

    ShowHelpLine();

    if (J >= 1) {
        SettleTags(VERTEX, J, U, E, W);
        // A tile along every edge but the last; the thin pen erases the tiles.
        RunKeyLoop(VERTEX, VERTEX0, J, U, E, W, XYmin, XYmax, Slope, J - 1, true, 1);
    } else {
        BlinkEmptyInputMessage();
    }

    PlaySoundA(nullptr, nullptr, 0);
    return 0;
}

}  // namespace ar
