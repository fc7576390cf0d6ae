#include "clockwise/RoadCR.h"

#include "clockwise/CircuitCompletionCR.h"
#include "clockwise/EdgeChecksCR.h"
#include "clockwise/InitScreen.h"
#include "clockwise/SettingsCR.h"
#include "common/CircuitBuild.h"
#include "common/EdgeValidationLoop.h"
#include "common/KeyLoop.h"
#include "common/Normalisation.h"
#include "common/OffsetPolygon.h"
#include "common/PolygonFile.h"
#include "common/ResultDisplay.h"
#include "common/Tables.h"
#include "common/Window.h"
#include "kit/bgikit.h"

namespace cr {

int RunDemoTavrinCR(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                    int IndSharedEdge[], short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[],
                    short U[][2], char E[], int K[], int& J, int& J_ORIG, int& W, int& WW)
{
    initwindow(kit::kCanvasWidth, kit::kCanvasHeight, kWindowTitle, kWindowLeft, kWindowTop, kWithBackBuffer,
               kCloseBoxEndsProgram);
    InitScreen();

    // Played once while the road goes on; started before the polygon file is opened.
    PlaySoundA(kSoundFile, nullptr, SND_FILENAME | SND_ASYNC);

    ReadPolygonFile(kPolygonFile, VERTEX, J, J_ORIG, NoEdgeLine::kWritten);

    if (J >= 1)
        ValidateEdges(VERTEX, WERTEX, XYmin, XYmax, Slope, IndSharedEdge, J, kEdgeChecks, kDrawDelayVertical,
                      kDrawDelayHorizontal, kEraseDelay, kVerdict, kRedrawBack, kRejectionRedraws);
    else
        J = 0;  // no polygon: a count of 0 or less takes the empty-input road

    // A count of 0 or less collects no chain at all. The offset polygon is
    // first shown by the result display.
    const bool chainCollected = J_ORIG >= 1;
    NormalisePolygon(VERTEX, WERTEX, XYmin, XYmax, Slope, J, chainCollected, kRotationSense);
    OffsetPolygon(VERTEX, Slope, VERTEX0, H, J, kStartOffset, kOffsetDrawnAtOnce);

    if (J >= 1)
        BuildRawCircuit(VERTEX, VERTEX0, H, Z, C, I, J, W, kCircuitSeed);
    else
        W = 0;  // the reversal and merge below run on the empty-input road too

    RepairAndCompleteCircuit(VERTEX, VERTEX0, H, Z, C, I, U, E, K, J, W, WW);

    if (J >= 1) {
        RedrawOutlines(VERTEX, VERTEX0, J);
        BlinkCircuit(U, E, W, XYmin, XYmax, Slope);  // no fixed edit in this program
    } else {
        BlinkEmptyInputMessage();
    }

    ShowHelpLine();

    if (J >= 1) {
        SettleTags(VERTEX, J, U, E, W);
        RunKeyLoop(VERTEX, VERTEX0, J, U, E, W, XYmin, XYmax, Slope, J - kEdgesWithoutTile, kWidePenBeforeCircuitErase,
                   kTileErasePen);
    } else {
        BlinkEmptyInputMessage();
    }

    PlaySoundA(nullptr, nullptr, 0);  // stops the sound
    return 0;
}

}  // namespace cr
