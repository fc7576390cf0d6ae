/*
 * Holds the message texts and the helpers that the four edge checks share. These cover argument
 * validation, the show time of each blink cycle, one show-and-erase cycle of the new edge, and the
 * redraw of the input polyline after the blinks.
 */
#include <cstdio>

#include "common/EdgeChecks.h"
#include "common/Polylines.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

const char* const kCrossedEdgeMessage = "The intersection of edges was detected. This is not allowed.\n";
const char* const kSharedEdgeMessage = " You share the edges. This is not allowed. \n";
const char* const kTouchedEdgeMessage = " The Contact with other edge identified. This is not allowed. \n";
// One blank more, so that the opaque box covers the shown text completely.
const char* const kTouchedEdgeErase = " The Contact with other edge identified. This is not allowed.  \n";
const char* const kOverlapVertexMessage = " The Vertex Overlap detected. This is not allowed. \n";
const char* const kOverlapVertexErase = " The Vertex Overlap detected. This is not allowed.  \n";

bool EdgeCheckArgumentsValid(const char* check, int J, int i)
{
    // An upper bound of J-1 on i keeps the earlier edge's index J-1-i at 0 or above.
    if (J >= 1 && J <= kLastEntry && i >= 1 && i <= J - 1)
        return true;
    std::fprintf(stderr, "%s: edge end %d or running number %d out of range, no check made\n", check, J, i);
    return false;
}

int BlinkShowTime(const EdgeCheckTimes& Times, int k, int Blinks)
{
    // Example: Blinks 3 gives ShowTime for k 0 and 1 and LastShowTime for k 2.
    return k < Blinks - 1 ? Times.ShowTime : Times.LastShowTime;
}

void ShowAndEraseNewEdge(const short VERTEX[][2], int J, int k, int Blinks, const EdgeCheckTimes& Times,
                         const char* EraseText)
{
    // The edge is drawn in whatever colour the caller set, so the caller chooses the blink colour.
    moveto(VERTEX[J - 1][0], VERTEX[J - 1][1]);
    lineto(VERTEX[J][0], VERTEX[J][1]);
    delay(BlinkShowTime(Times, k, Blinks));
    setcolor(BLACK);
    // The current point is now VERTEX[J], so this single lineto runs back over the edge in BLACK.
    lineto(VERTEX[J - 1][0], VERTEX[J - 1][1]);
    outtextxy(xtext + 50, ytext, EraseText);
    delay(Times.EraseTime);
}

void RedrawInputPolyline(const short VERTEX[][2], int J, int RedrawBack)
{
    if (RedrawBack <= 0 || J < 1 || J > kLastEntry)
        return;
    // Example: J 5 with RedrawBack 3 redraws VERTEX[2]..VERTEX[4]; RedrawBack 9 starts at
    // VERTEX[0].
    int first = J - RedrawBack;
    if (first < 0)
        first = 0;  // fewer points precede: start at the first one
    TracePolyline(VERTEX, first, J - 1, WHITE);
}
