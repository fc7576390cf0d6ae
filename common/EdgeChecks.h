// The four edge checks: a new edge VERTEX[J-1] -> VERTEX[J] against one
// earlier edge or point, chosen by the running number i (1 <= i <= J-1).
// Each returns -1 for a conflict, after blinking its message with the two
// elements highlighted; 0 otherwise (a crossing check: 1 for perpendicular
// edges that do not cross).
//
// The geometry and the order of the drawing steps are the same in both
// programs; each program binds its own blink count, times and redraw windows
// to them (EdgeChecksWith below, with the program's EdgeCheckSettings):
//   Blinks        how many times the message blinks (all four checks)
//   ShowTime      show time of every blink cycle but the last (ms)
//   LastShowTime  show time of the last blink cycle (ms)
//   EraseTime     wait after each erase (ms)
//   RedrawBack    after the blinks, the input polyline VERTEX[J-RedrawBack]
//                 .. VERTEX[J-1] is drawn again in WHITE (from VERTEX[0] when
//                 fewer points precede); 0 for no redraw
//   BlinkSense    shared stretches only: -1 blinks for edges running opposite
//                 ways, +1 for edges running the same way
//   OverlapMark   repeated vertices only: the crosses' arm and the message's
//                 lead before the coloured cross
#pragma once

#include "common/Setting.h"

// Message texts and the texts drawn in BLACK to erase them.
extern const char* const kCrossedEdgeMessage;
extern const char* const kSharedEdgeMessage;
extern const char* const kTouchedEdgeMessage;
extern const char* const kTouchedEdgeErase;
extern const char* const kOverlapVertexMessage;
extern const char* const kOverlapVertexErase;

// The times and redraw window one program gives one check (see above).
struct EdgeCheckTimes {
    Setting<int> ShowTime, LastShowTime, EraseTime, RedrawBack;
};

// How a repeated vertex is marked: the arm of its crosses, and how long the
// message shows with the GREEN cross before the coloured one is added (ms).
struct OverlapMarks {
    Setting<int> CrossArm, MessageLead;
};

// One program's settings of its four checks.
struct EdgeCheckSettings {
    Setting<int> Blinks;
    EdgeCheckTimes Crossed, Shared, Touched, Overlap;
    Setting<int> SharedBlinkSense;
    OverlapMarks OverlapMark;
};

// RedrawBack of a check that draws nothing again after its blinks.
constexpr int kNoRedraw = 0;

// BlinkSense of SharedEdge.
constexpr int kBlinkOppositeWays = -1;
constexpr int kBlinkSameWay = 1;

// The checks themselves, named for what they find; the programs call them
// through EdgeChecksWith, under the names EdgeIntersection, SharedEdge,
// TouchedEdge and OverlapVertex. A conflict blinks Blinks times.
int CheckCrossing(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                  int IndCrossedEdge[], int J, int i, int IncompEdgeColor, int Xconst, const EdgeCheckTimes& Times,
                  int Blinks);

int CheckSharedStretch(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                       int IndSharedEdge[], int J, int i, int IncompEdgeColor, int Xconst, const EdgeCheckTimes& Times,
                       int Blinks, int BlinkSense);

int CheckTouchingEnd(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                     int IndTouchedEdge[], int J, int i, int IncompEdgeColor, int Xconst, const EdgeCheckTimes& Times,
                     int Blinks);

int CheckRepeatedVertex(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                        int IndOverlapVertex[], int J, int i, int IncompEdgeColor, int Xconst,
                        const EdgeCheckTimes& Times, int Blinks, const OverlapMarks& Marks);

// One check as the validation loop calls it.
using EdgeCheck = int (*)(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                          int Ind[], int J, int i, int IncompEdgeColor, int Xconst);

// A program's four checks: the ones above with the program's Settings bound,
// each an EdgeCheck; InOrder as the validation calls them.
template <const EdgeCheckSettings& Settings>
struct EdgeChecksWith {
    static_assert(Settings.Blinks >= 1, "a conflict blinks its message at least once");

    static int EdgeIntersection(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2],
                                const double Slope[], int Ind[], int J, int i, int IncompEdgeColor, int Xconst)
    {
        return CheckCrossing(VERTEX, XYmin, XYmax, Slope, Ind, J, i, IncompEdgeColor, Xconst, Settings.Crossed,
                             Settings.Blinks);
    }
    static int SharedEdge(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                          int Ind[], int J, int i, int IncompEdgeColor, int Xconst)
    {
        return CheckSharedStretch(VERTEX, XYmin, XYmax, Slope, Ind, J, i, IncompEdgeColor, Xconst, Settings.Shared,
                                  Settings.Blinks, Settings.SharedBlinkSense);
    }
    static int TouchedEdge(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2],
                           const double Slope[], int Ind[], int J, int i, int IncompEdgeColor, int Xconst)
    {
        return CheckTouchingEnd(VERTEX, XYmin, XYmax, Slope, Ind, J, i, IncompEdgeColor, Xconst, Settings.Touched,
                                Settings.Blinks);
    }
    static int OverlapVertex(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2],
                             const double Slope[], int Ind[], int J, int i, int IncompEdgeColor, int Xconst)
    {
        return CheckRepeatedVertex(VERTEX, XYmin, XYmax, Slope, Ind, J, i, IncompEdgeColor, Xconst, Settings.Overlap,
                                   Settings.Blinks, Settings.OverlapMark);
    }
    static constexpr EdgeCheck InOrder[4] = {EdgeIntersection, SharedEdge, TouchedEdge, OverlapVertex};
};

// Helpers of the checks.
// False (with a note on stderr) unless 1 <= J <= last table entry and 1 <= i <= J-1.
bool EdgeCheckArgumentsValid(const char* check, int J, int i);
// Show time of blink cycle k (0 .. Blinks-1): the last showing is the longer one.
int BlinkShowTime(const EdgeCheckTimes& Times, int k, int Blinks);
// One blink cycle k of Blinks of the new edge, after its message is shown:
// the edge drawn in the current colour and shown, then drawn back in BLACK
// with EraseText over the message, and the erase wait.
void ShowAndEraseNewEdge(const short VERTEX[][2], int J, int k, int Blinks, const EdgeCheckTimes& Times,
                         const char* EraseText);
// WHITE polyline VERTEX[max(J-RedrawBack, 0)] .. VERTEX[J-1]: one moveto, then a
// lineto to every point of the window, the first of zero length.
void RedrawInputPolyline(const short VERTEX[][2], int J, int RedrawBack);
