/*
 * Runs one anticlockwise demonstration from start to end over the caller's tables: window, banner
 * and sound, then the polygon file, edge validation, normalisation, offset polygon and circuit
 * phases in a fixed order, each reading what the one before left. J decides the road: with at
 * least one edge the circuit is built, shown and explored in the key loop, otherwise the
 * empty-input message is shown.
 */
#include "anticlockwise/RoadAR.h"

#include "anticlockwise/CircuitCompletion.h"
#include "anticlockwise/CircuitLists.h"
#include "anticlockwise/EdgeChecksAR.h"
#include "anticlockwise/InitScreen.h"
#include "anticlockwise/SettingsAR.h"
#include "anticlockwise/ToothRepair.h"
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

namespace ar {

int RunDemoTavrinAR(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                    int IndSharedEdge[], short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[],
                    short U[][2], char E[], int K[], int& J, int& J_ORIG, int& W, int& WW)
{
    initwindow(kit::kCanvasWidth, kit::kCanvasHeight, kWindowTitle, kWindowLeft, kWindowTop, kWithBackBuffer,
               kCloseBoxEndsProgram);
    InitScreen();

    // Played once while the road goes on; started before the polygon file is opened.
    PlaySoundA(kSoundFile, nullptr, SND_FILENAME | SND_ASYNC);

    // Fills VERTEX and J from the file; J_ORIG keeps the count as read, which chainCollected tests
    // below.
    ReadPolygonFile(kPolygonFile, VERTEX, J, J_ORIG, NoEdgeLine::kWritten);

    if (J >= 1)
        ValidateEdges(VERTEX, WERTEX, XYmin, XYmax, Slope, IndSharedEdge, J, kEdgeChecks, kDrawDelayVertical,
                      kDrawDelayHorizontal, kEraseDelay, kVerdict, kRedrawBack, kRejectionRedraws);
    else
        J = 0;  // no polygon: a count of 0 or less takes the empty-input road

    // A count of 0 or less collects no chain at all.
    const bool chainCollected = J_ORIG >= 1;
    NormalisePolygon(VERTEX, WERTEX, XYmin, XYmax, Slope, J, chainCollected, kRotationSense);
    OffsetPolygon(VERTEX, Slope, VERTEX0, H, J, kStartOffset, kOffsetDrawnAtOnce);

    if (J >= 1)
        BuildRawCircuit(VERTEX, VERTEX0, H, Z, C, I, J, W, kCircuitSeed);

    // These three run even without a polygon; each skips its list work itself when J is 0.
    BackwardTransform(kListMode, J, W, VERTEX, VERTEX0, Z, I, C);
    RepairVertex(kListMode, J, Xgrid, Ygrid, W, VERTEX, VERTEX0, Z, I, C, U, K, E, WW);
    CompleteCircuit(VERTEX, VERTEX0, H, Z, I, C, U, K, E, J, W, WW);

    // The fixed edit comes after the outlines are redrawn and before the circuit blinks, so the
    // blink shows the edited circuit.
    if (J >= 1) {
        RedrawOutlines(VERTEX, VERTEX0, J);
        ApplyFixedEdit(U, E, W);
        BlinkCircuit(U, E, W, XYmin, XYmax, Slope);
    } else {
        BlinkEmptyInputMessage();
    }

    ShowHelpLine();

    if (J >= 1) {
        // Tags are settled before the key loop reads E.
        SettleTags(VERTEX, J, U, E, W);
        RunKeyLoop(VERTEX, VERTEX0, J, U, E, W, XYmin, XYmax, Slope, J - kEdgesWithoutTile, kWidePenBeforeCircuitErase,
                   kTileErasePen);
    } else {
        // On the empty-input road the message blinks again after the help line.
        BlinkEmptyInputMessage();
    }

    PlaySoundA(nullptr, nullptr, 0);  // stops the sound
    return 0;
}

}  // namespace ar
