/*
 * Draws the end of a run on screen. The outlines are erased and drawn again, then the circuit or
 * the empty-input message blinks, and the help line follows after a pause. Each loop indexes with
 * a last index first cut to 699 by GuardLastIndex. The blinks skip the erase on their last cycle,
 * so the final showing stays.
 */
#include "common/ResultDisplay.h"

#include "common/Geometry.h"
#include "common/Overlaps.h"
#include "common/Polylines.h"
#include "common/TableIndex.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

const char kHelpLine[] =
    " You can use B/b resp. P/p resp. M/m resp. C/c to switch drawing into Border mode resp. Pin mode resp. "
    "Mosaic mode resp. Circuit mode \n";
const char kEmptyInputMessage[] = " No cirquit to be drawn from the empty input. \n";

void RedrawOutlines(const short VERTEX[][2], const short VERTEX0[][2], int J)
{
    // Cut to 699 without a message; a negative J is kept, and then no lineto runs, only the moveto
    // to point 0.
    J = GuardLastIndex(J, {});

    // Both outlines go first in BLACK, so the colours drawn after them land on lines already
    // erased.
    DrawPolyline(VERTEX, 0, J, BLACK);
    DrawPolyline(VERTEX0, 0, J, BLACK);
    // The first lineto goes from VERTEX0[0] to itself; kept, it costs nothing.
    TracePolyline(VERTEX0, 0, J, LIGHTCYAN);
    DrawPolyline(VERTEX, 0, J, WHITE);
}

void RedrawRunOutlines(const RunTables& T)
{
    RedrawOutlines(T.VERTEX, T.VERTEX0, T.J);
}

void BlinkCircuit(const short U[][2], const char E[], int W, short XYmin[][2], short XYmax[][2], double Slope[],
                  const ResultDisplaySettings& Display)
{
    W = GuardLastIndex(W, {});
    const BlinkTimes& blink = Display.Circuit;
    for (int cycle = 1; cycle <= blink.Blinks; cycle++) {
        DrawCircuitSegments(U, W);
        EdgeSharing(U, XYmin, XYmax, Slope, W, Xconst);

        // A right turn at a border point: the segment after it in YELLOW.
        for (int s = 2; s <= W; s++) {
            // E[s - 1] tags the middle point of the triple U[s - 2], U[s - 1], U[s], and s starts
            // at 2 so that the triple exists; with W = 3 points 1 and 2 are tested.
            if (E[s - 1] == 'b' &&
                FunGeAngle2(U[s - 2][0], U[s - 2][1], U[s - 1][0], U[s - 1][1], U[s][0], U[s][1]) == kRightTurn) {
                moveto(U[s - 1][0], U[s - 1][1]);
                setcolor(YELLOW);
                lineto(U[s][0], U[s][1]);
            }
        }

        // The last cycle skips both the wait and the erase, so with Blinks = 3 the circuit is
        // erased twice and the third showing stays.
        if (cycle < blink.Blinks) {
            delay(blink.ShowTime);
            // One BLACK pass over the whole path erases every colour drawn on it, the YELLOW
            // segments included.
            DrawPolyline(U, 0, W, BLACK);
            delay(blink.EraseTime);
        }
    }
}

void BlinkEmptyInputMessage(const ResultDisplaySettings& Display)
{
    const BlinkTimes& blink = Display.EmptyInput;
    for (int cycle = 1; cycle <= blink.Blinks; cycle++) {
        setcolor(YELLOW);
        settextstyle(8, 0, 2);
        outtextxy(xtext + 50, ytext, kEmptyInputMessage);
        delay(blink.ShowTime);
        // The show delay runs on every cycle, the last one too; only the erase is skipped at the
        // end.
        if (cycle < blink.Blinks) {
            // The same text at the same anchor and style, drawn in BLACK, covers the YELLOW text.
            setcolor(BLACK);
            settextstyle(8, 0, 2);
            outtextxy(xtext + 50, ytext, kEmptyInputMessage);
            delay(blink.EraseTime);
        }
    }
}

void ShowHelpLine(const ResultDisplaySettings& Display)
{
    delay(Display.HelpLinePause);
    settextstyle(8, 0, 2);
    outtextxy(xtext + 200, ytext + 900, kHelpLine);
}
