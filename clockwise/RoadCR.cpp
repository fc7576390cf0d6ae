#include "clockwise/RoadCR.h"

#include "clockwise/CircuitStep.h"
#include "clockwise/InitScreen.h"
#include "clockwise/SettingsCR.h"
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

int RunDemoTavrinCR(RunTables& T)
{
    initwindow(kit::kCanvasWidth, kit::kCanvasHeight, kWindowTitle, kWindowLeft, kWindowTop, kWithBackBuffer,
               kCloseBoxEndsProgram);
    InitScreen();

    // Played once while the road goes on; started before the polygon file is opened.
    PlaySoundA(kSoundFile, nullptr, SND_FILENAME | SND_ASYNC);

    ReadPolygonFile(kPolygonFile, T.VERTEX, T.J, T.J_ORIG, NoEdgeLine::kWritten);

    if (T.J >= 1)
        ValidateEdges(T.VERTEX, T.WERTEX, T.XYmin, T.XYmax, T.Slope, T.IndSharedEdge, T.J, kEdgeChecks, kValidation);
    else
        T.J = 0;  // no polygon: a count of 0 or less takes the empty-input road

    // A count of 0 or less collects no chain at all. The offset polygon is
    // first shown by the result display.
    const bool chainCollected = T.J_ORIG >= 1;
    NormalisePolygon(T.VERTEX, T.WERTEX, T.XYmin, T.XYmax, T.Slope, T.J, chainCollected, kRotationSense);
    OffsetPolygon(T.VERTEX, T.Slope, T.VERTEX0, T.H, T.J, kOffset, kOffsetDrawnAtOnce);

    BuildCircuit(T, RedrawRunOutlines);

    if (T.J >= 1)
        BlinkCircuit(T.U, T.E, T.W, T.XYmin, T.XYmax, T.Slope, kResultDisplay);  // no fixed edit in this program
    else
        BlinkEmptyInputMessage(kResultDisplay);

    ShowHelpLine(kResultDisplay);

    if (T.J >= 1) {
        SettleTags(T.VERTEX, T.J, T.U, T.E, T.W);
        RunKeyLoop(T.VERTEX, T.VERTEX0, T.J, T.U, T.E, T.W, T.XYmin, T.XYmax, T.Slope, kKeyLoop);
    } else {
        BlinkEmptyInputMessage(kResultDisplay);
    }

    PlaySoundA(nullptr, nullptr, 0);  // stops the sound
    return 0;
}

}  // namespace cr
