// The four edge checks: their geometry, the blinking feedback on the call
// record, the redraw windows, and the clockwise program's own checks with its
// times, windows and shared-stretch rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anticlockwise/SettingsAR.h"
#include "clockwise/SettingsCR.h"
#include "tests/support/EdgeTestSupport.h"

using namespace edgetest;

namespace {

// Values 0 to 3 index kColour and kName; kNone is only compared, in FirstConflict and the sweep
// table, and is never passed to RunAR.
enum Check { kEI = 0, kSE = 1, kTE = 2, kOV = 3, kNone = -1 };
// Each check is handed its own colour; the state tests later count pixels of that colour to show
// that the message and the coloured new edge were erased again.
const int kColour[4] = {LIGHTRED, YELLOW, LIGHTMAGENTA, LIGHTCYAN};
const char* const kName[4] = {"EdgeIntersection", "SharedEdge", "TouchedEdge", "OverlapVertex"};

// Hands the polygon's vertex, bound, slope and Ind tables, its J, the running number and the
// check's colour to one anticlockwise check, and returns its verdict: -1 for a conflict, while the
// cases below show 0 or 1 otherwise. Any value other than kEI, kSE or kTE reaches OverlapVertex.
int RunAR(Check c, Polygon& p, int i)
{
    switch (c) {
        case kEI:
            return ar::EdgeIntersection(p.VERTEX, p.XYmin, p.XYmax, p.Slope, p.Ind, p.J, i, kColour[c], Xconst);
        case kSE:
            return ar::SharedEdge(p.VERTEX, p.XYmin, p.XYmax, p.Slope, p.Ind, p.J, i, kColour[c], Xconst);
        case kTE:
            return ar::TouchedEdge(p.VERTEX, p.XYmin, p.XYmax, p.Slope, p.Ind, p.J, i, kColour[c], Xconst);
        default:
            return ar::OverlapVertex(p.VERTEX, p.XYmin, p.XYmax, p.Slope, p.Ind, p.J, i, kColour[c], Xconst);
    }
}

// The checks in the validation order for running numbers 1 .. J-1: the
// first one that reports a conflict.
std::pair<int, int> FirstConflict(Polygon& p)
{
    // Running numbers form the outer loop, so a conflict at a lower running number wins even over
    // a check earlier in enum order. Only at equal running numbers does the order
    // EdgeIntersection, SharedEdge, TouchedEdge, OverlapVertex decide.
    for (int j = 1; j <= p.J - 1; ++j)
        for (int c = 0; c < 4; ++c)
            if (RunAR(static_cast<Check>(c), p, j) == -1)
                return {c, j};
    // Also returned when J is 1 or less, because the loop then never runs.
    return {kNone, 0};
}

// Earlier edge a -> b as edge 0 and new edge c -> d as edge 3 (J = 4), joined
// by oblique edges through a point far off. Running number 3 selects edge 0
// for EdgeIntersection and SharedEdge, running number 1 for TouchedEdge.
Points TwoEdges(std::pair<int, int> a, std::pair<int, int> b, std::pair<int, int> c, std::pair<int, int> d)
{
    // Edges 1 -> 2 and 2 -> 3 run obliquely to and from (777, 555), and the geometry table shows
    // that no check compares oblique edges. Each case therefore tests only the pair of edge 0 and
    // edge 3.
    return {a, b, {777, 555}, c, d};
}

// A blinking conflict writes the message and its erase text in each of three cycles, so a blink
// counts 6 here and no blink counts 0.
int OutTexts()
{
    return static_cast<int>(kit::CallsNamed("outtextxy").size());
}

// Loops below call FreshWindow again for each case, so the call record, the clock and the canvas
// hold that case alone.
class EdgeChecks : public ::testing::Test {
protected:
    void SetUp() override { FreshWindow(); }
    Polygon p;
};

// result is the exact return expected. blinks is kept separately because a check can return -1
// without drawing, as for a shared stretch running the same way or a zero-length edge inside a
// vertical one.
struct GeometryCase {
    const char* what;
    Points pts;
    Check check;
    int i;
    int result;
    bool blinks;
};

// Worked case: edge 0 runs (48, 96) -> (144, 96) and edge 3 runs (100, 48) -> (100, 144). They
// cross at (100, 96), inside both, so EdgeIntersection at running number 3 returns -1 and blinks.
// Moving edge 3 to x = 300 leaves the pair compared but clear, which gives 1, while parallel or
// oblique pairs give 0. An end point lying on the other edge is no crossing; it is left to
// TouchedEdge at running number 1.
const GeometryCase kGeometry[] = {
    {"perpendicular edges crossing", TwoEdges({48, 96}, {144, 96}, {100, 48}, {100, 144}), kEI, 3, -1, true},
    {"earlier edge ending on the new one is no crossing", TwoEdges({144, 96}, {100, 96}, {100, 48}, {100, 144}), kEI, 3,
     1, false},
    {"earlier edge ending on the new one touches it", TwoEdges({144, 96}, {100, 96}, {100, 48}, {100, 144}), kTE, 1, -1,
     true},
    {"new edge ending on the earlier one is no crossing", TwoEdges({48, 96}, {144, 96}, {100, 48}, {100, 96}), kEI, 3,
     1, false},
    {"new edge ending on the earlier one touches it", TwoEdges({48, 96}, {144, 96}, {100, 48}, {100, 96}), kTE, 1, -1,
     true},
    {"horizontal new edge crossing a vertical one", TwoEdges({200, 0}, {200, 200}, {100, 100}, {300, 100}), kEI, 3, -1,
     true},
    {"horizontal edge starting on a vertical one is no crossing",
     TwoEdges({200, 0}, {200, 200}, {200, 100}, {300, 100}), kEI, 3, 1, false},
    {"perpendicular edges apart", TwoEdges({48, 96}, {144, 96}, {300, 48}, {300, 144}), kEI, 3, 1, false},
    {"corners touching are no crossing", TwoEdges({48, 96}, {144, 96}, {144, 96}, {144, 200}), kEI, 3, 1, false},
    {"parallel edges are not compared for crossing", TwoEdges({0, 0}, {60, 0}, {0, 50}, {60, 50}), kEI, 3, 0, false},
    {"an oblique earlier edge is not crossed", TwoEdges({0, 0}, {100, 100}, {50, 0}, {50, 100}), kEI, 3, 0, false},
    {"an oblique earlier edge is not shared", TwoEdges({0, 0}, {100, 100}, {0, 0}, {50, 50}), kSE, 3, 0, false},
    {"an oblique earlier edge is not touched", TwoEdges({0, 0}, {100, 100}, {50, 0}, {50, 50}), kTE, 1, 0, false},
    {"shared stretch, opposite directions", TwoEdges({60, 0}, {0, 0}, {24, 0}, {84, 0}), kSE, 3, -1, true},
    {"shared stretch, same direction", TwoEdges({0, 0}, {60, 0}, {24, 0}, {84, 0}), kSE, 3, -1, false},
    {"collinear edges meeting end to end", TwoEdges({0, 0}, {60, 0}, {60, 0}, {120, 0}), kSE, 3, 0, false},
    {"collinear edges meeting end to end, new one first", TwoEdges({60, 0}, {120, 0}, {0, 0}, {60, 0}), kSE, 3, 0,
     false},
    {"vertical edges meeting end to end", TwoEdges({200, 100}, {200, 40}, {200, 100}, {200, 160}), kSE, 3, 0, false},
    {"vertical edges meeting end to end, new one above", TwoEdges({200, 100}, {200, 40}, {200, 10}, {200, 40}), kSE, 3,
     0, false},
    {"collinear edges apart", TwoEdges({0, 0}, {60, 0}, {80, 0}, {120, 0}), kSE, 3, 0, false},
    {"vertical shared stretch, opposite directions", TwoEdges({200, 0}, {200, 100}, {200, 80}, {200, 20}), kSE, 3, -1,
     true},
    {"zero-length edge inside a vertical edge", TwoEdges({300, 0}, {300, 100}, {300, 50}, {300, 50}), kSE, 3, -1,
     false},
    {"vertical earlier edge ending inside the new edge", TwoEdges({200, 0}, {200, 100}, {100, 100}, {300, 100}), kTE, 1,
     -1, true},
    {"new end point inside a vertical earlier edge", TwoEdges({200, 0}, {200, 200}, {100, 100}, {200, 100}), kTE, 1, -1,
     true},
    {"new end point on the start of the earlier edge", TwoEdges({200, 100}, {200, 300}, {100, 100}, {200, 100}), kTE, 1,
     0, false},
    {"new end point repeating an earlier point", TwoEdges({10, 10}, {100, 50}, {100, 0}, {100, 50}), kOV, 3, -1, true},
    {"new end point differing from the earlier point", TwoEdges({10, 10}, {100, 50}, {100, 0}, {100, 52}), kOV, 3, 0,
     false},
    {"zero-length edge repeats its own start", TwoEdges({10, 10}, {100, 50}, {100, 0}, {100, 0}), kOV, 1, -1, true},
};

TEST_F(EdgeChecks, EachCheckDecidesItsGeometricCases)
{
    for (const GeometryCase& c : kGeometry) {
        SCOPED_TRACE(c.what);
        FreshWindow();
        Load(p, c.pts);
        EXPECT_EQ(RunAR(c.check, p, c.i), c.result) << kName[c.check];
        // A non-blinking case must write no text at all, even when it returns -1.
        EXPECT_EQ(OutTexts(), c.blinks ? 6 : 0);
    }
}

// check holds kNone when the sweep must find no conflict; i is then 0, matching the pair
// FirstConflict returns.
struct SweepCase {
    const char* what;
    Points pts;
    int check;
    int i;
};

// In the closed square, point 4 repeats point 0, which no running number reaches, so the closing
// is clear. In the zero-length case J = 2, and OverlapVertex at running number 1 compares point 2
// with point 1. In the last case J = 6, and running number 4 pairs point 6 with point 2, both at
// (200, 100).
const SweepCase kSweeps[] = {
    {"a closed square closes on point 0 without a conflict",
     {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}},
     kNone,
     0},
    {"a zero-length edge is a repeated vertex", {{100, 100}, {200, 100}, {200, 100}}, kOV, 1},
    {"an edge turning straight back is a shared stretch", {{100, 100}, {100, 200}, {100, 150}}, kSE, 1},
    // The new edge touches edge 0 (running number 1 of TouchedEdge) before
    // EdgeIntersection reaches its crossing with edge 3 (running number 3).
    {"the touching of the first edge is found before a later crossing",
     {{300, 100}, {200, 100}, {777, 555}, {150, 250}, {250, 250}, {800, 600}, {200, 50}, {200, 300}},
     kTE,
     1},
    {"edges sharing only an end point pass, the repeated point does not",
     {{10, 10}, {200, 160}, {200, 100}, {300, 100}, {777, 555}, {200, 40}, {200, 100}},
     kOV,
     4},
};

TEST_F(EdgeChecks, ValidationOrderFindsTheExpectedFirstConflict)
{
    for (const SweepCase& c : kSweeps) {
        SCOPED_TRACE(c.what);
        FreshWindow();
        Load(p, c.pts);
        // The sweep runs the real checks in order, so any conflict found earlier than the expected
        // one shows up here as a different pair.
        const auto found = FirstConflict(p);
        EXPECT_EQ(found.first, c.check);
        EXPECT_EQ(found.second, c.i);
    }
}

TEST_F(EdgeChecks, SharedEndPointAloneIsNoEdgeConflictAtAnyRunningNumber)
{
    // The vertical new edge (200, 40) -> (200, 100) meets edges 1 -> 2 and 2 -> 3 only at their
    // shared point (200, 100). None of the three edge checks conflicts at any running number, and
    // nothing is written.
    Load(p, {{10, 10}, {200, 160}, {200, 100}, {300, 100}, {777, 555}, {200, 40}, {200, 100}});
    for (int i = 1; i <= p.J - 1; ++i)
        for (Check c : {kEI, kSE, kTE})
            EXPECT_NE(RunAR(c, p, i), -1) << kName[c] << " i=" << i;
    EXPECT_EQ(OutTexts(), 0);
}

TEST_F(EdgeChecks, PointZeroIsNeverComparedForARepeatedVertex)
{
    // With J = 4, running numbers 1 .. 3 compare point 4 with points 3, 2 and 1. Point 0, equal to
    // point 4 here, is never reached, which is what lets a closed outline end on its start.
    Load(p, {{100, 50}, {10, 10}, {777, 555}, {100, 0}, {100, 50}});
    for (int i = 1; i <= p.J - 1; ++i)
        EXPECT_EQ(RunAR(kOV, p, i), 0) << i;
    EXPECT_EQ(OutTexts(), 0);
}

TEST_F(EdgeChecks, BothConflictsOfTheOrderCaseExist)
{
    // Edge 3 -> 4 lies at y = 250 over x 150 .. 250 and is crossed by the new edge at x = 200.
    // With J = 7, running number 3 reaches edge 7 - 1 - 3 = 3, so the sweep's TouchedEdge result
    // at running number 1 wins only by order.
    Load(p, {{300, 100}, {200, 100}, {777, 555}, {150, 250}, {250, 250}, {800, 600}, {200, 50}, {200, 300}});
    EXPECT_EQ(RunAR(kEI, p, 3), -1);
}

// Without a conflict nothing is drawn and the position stays; three of the
// checks still set WHITE, TouchedEdge calls nothing.
TEST_F(EdgeChecks, NoConflictDrawsNothing)
{
    // The new edge at x = 300 misses edge 0, which ends at x = 144.
    Load(p, TwoEdges({48, 96}, {144, 96}, {300, 48}, {300, 144}));
    for (Check c : {kEI, kSE, kTE, kOV}) {
        SCOPED_TRACE(kName[c]);
        FreshWindow();
        // BROWN and (7, 9) are set before the record is cleared, so any colour change or move made
        // by the check shows in the trace or in the position.
        setcolor(BROWN);
        moveto(7, 9);
        kit::ClearCalls();
        // TouchedEdge reaches edge 0 at running number 1, the other checks at 3.
        const int i = c == kTE ? 1 : 3;
        EXPECT_NE(RunAR(c, p, i), -1);
        const std::vector<std::string> expected =
            c == kTE ? std::vector<std::string>{} : std::vector<std::string>{Call("setcolor", {WHITE})};
        EXPECT_EQ(Trace(), expected);
        EXPECT_EQ(kit::CurrentX(), 7);
        EXPECT_EQ(kit::CurrentY(), 9);
        // No delay is spent when nothing conflicts.
        EXPECT_EQ(kit::Now(), 0);
    }
}

TEST_F(EdgeChecks, CrossingBlinksThreeTimesThenRedrawsTheInputPolyline)
{
    Load(p, TwoEdges({48, 96}, {144, 96}, {100, 48}, {100, 144}));
    ASSERT_EQ(RunAR(kEI, p, 3), -1);

    const char* msg = "The intersection of edges was detected. This is not allowed.\n";
    std::vector<std::string> expected;
    // Each cycle draws edge 0 GREEN, writes the message and draws the new edge in LIGHTRED, and
    // waits 1000 ms (3000 ms on the last cycle). It then erases the new edge by drawing back to
    // its start, erases the message in BLACK, and waits 600 ms.
    for (int k = 0; k < 3; ++k) {
        const std::vector<std::string> cycle = {
            Call("setcolor", {GREEN}),    Call("moveto", {48, 96}),        Call("lineto", {144, 96}),
            Call("setcolor", {LIGHTRED}), Call("settextstyle", {8, 0, 3}), Text(LIGHTRED, msg),
            Call("moveto", {100, 48}),    Call("lineto", {100, 144}),      Call("delay", {k < 2 ? 1000 : 3000}),
            Call("setcolor", {BLACK}),    Call("lineto", {100, 48}),       Text(BLACK, msg),
            Call("delay", {600})};
        expected.insert(expected.end(), cycle.begin(), cycle.end());
    }
    // Fewer than 50 points precede: the redraw starts at point 0.
    const std::vector<std::string> tail = {
        Call("setcolor", {WHITE}),  Call("moveto", {48, 96}),  Call("lineto", {48, 96}), Call("lineto", {144, 96}),
        Call("lineto", {777, 555}), Call("lineto", {100, 48}), Call("setcolor", {WHITE})};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(Trace(), expected);
    // 2 × (1000 + 600) + 3000 + 600 = 6800 ms.
    EXPECT_EQ(kit::Now(), 6800);
    // The conflict is recorded in Ind both ways, pairing index 3 with index 0.
    EXPECT_EQ(p.Ind[3], 0);
    EXPECT_EQ(p.Ind[0], 3);
}

TEST_F(EdgeChecks, SharedStretchBlinksNewEdgeThenEarlierEdgeInGreen)
{
    Load(p, TwoEdges({60, 0}, {0, 0}, {24, 0}, {84, 0}));
    ASSERT_EQ(RunAR(kSE, p, 3), -1);

    const char* msg = " You share the edges. This is not allowed. \n";
    std::vector<std::string> expected;
    // The new edge is YELLOW and edge 0 GREEN. The BLACK erase covers only the new edge and the
    // text, so edge 0 is left GREEN.
    for (int k = 0; k < 3; ++k) {
        const std::vector<std::string> cycle = {Call("setcolor", {YELLOW}),
                                                Call("settextstyle", {8, 0, 3}),
                                                Text(YELLOW, msg),
                                                Call("moveto", {24, 0}),
                                                Call("lineto", {84, 0}),
                                                Call("setcolor", {GREEN}),
                                                Call("moveto", {60, 0}),
                                                Call("lineto", {0, 0}),
                                                Call("delay", {k < 2 ? 1000 : 3500}),
                                                Call("setcolor", {BLACK}),
                                                Call("moveto", {24, 0}),
                                                Call("lineto", {84, 0}),
                                                Text(BLACK, msg),
                                                Call("delay", {800})};
        expected.insert(expected.end(), cycle.begin(), cycle.end());
    }
    // No redraw follows a shared stretch; the only trailing call resets the colour to WHITE.
    expected.push_back(Call("setcolor", {WHITE}));
    EXPECT_EQ(Trace(), expected);
    // 2 × (1000 + 800) + 3500 + 800 = 7900 ms.
    EXPECT_EQ(kit::Now(), 7900);
    EXPECT_EQ(p.Ind[3], 0);
    EXPECT_EQ(p.Ind[0], 3);
}

TEST_F(EdgeChecks, SharedStretchWithoutBlinkStillRecordsAndLeavesWhite)
{
    // This is the same stretch, but edge 0 now runs the same way as the new edge. The
    // anticlockwise check still returns -1 and fills Ind, yet draws nothing but the WHITE reset.
    Load(p, TwoEdges({0, 0}, {60, 0}, {24, 0}, {84, 0}));
    setcolor(BROWN);
    kit::ClearCalls();
    ASSERT_EQ(RunAR(kSE, p, 3), -1);
    EXPECT_EQ(Trace(), std::vector<std::string>{Call("setcolor", {WHITE})});
    EXPECT_EQ(p.Ind[3], 0);
    EXPECT_EQ(p.Ind[0], 3);
}

TEST_F(EdgeChecks, TouchingBlinksWithTheLongerEraseText)
{
    Load(p, TwoEdges({144, 96}, {100, 96}, {100, 48}, {100, 144}));
    ASSERT_EQ(RunAR(kTE, p, 1), -1);

    const char* msg = " The Contact with other edge identified. This is not allowed. \n";
    // The erase string carries one more space than the message, so the two outtextxy texts differ.
    const char* erase = " The Contact with other edge identified. This is not allowed.  \n";
    std::vector<std::string> expected;
    for (int k = 0; k < 3; ++k) {
        // Unlike the crossing, edge 0 is drawn GREEN after the message, and the check's colour is
        // set again for the new edge.
        const std::vector<std::string> cycle = {Call("setcolor", {LIGHTMAGENTA}),
                                                Call("settextstyle", {8, 0, 3}),
                                                Text(LIGHTMAGENTA, msg),
                                                Call("setcolor", {GREEN}),
                                                Call("moveto", {144, 96}),
                                                Call("lineto", {100, 96}),
                                                Call("setcolor", {LIGHTMAGENTA}),
                                                Call("moveto", {100, 48}),
                                                Call("lineto", {100, 144}),
                                                Call("delay", {k < 2 ? 1000 : 3500}),
                                                Call("setcolor", {BLACK}),
                                                Call("lineto", {100, 48}),
                                                Text(BLACK, erase),
                                                Call("delay", {800})};
        expected.insert(expected.end(), cycle.begin(), cycle.end());
    }
    // The redraw runs from point 0 to point 3, the new edge's start, and no WHITE reset follows
    // it.
    const std::vector<std::string> tail = {Call("setcolor", {WHITE}),  Call("moveto", {144, 96}),
                                           Call("lineto", {144, 96}),  Call("lineto", {100, 96}),
                                           Call("lineto", {777, 555}), Call("lineto", {100, 48})};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(Trace(), expected);
    EXPECT_EQ(kit::Now(), 7900);
    // TouchedEdge records the pair 4 and 1, not 3 and 0 as the crossing and shared-stretch checks
    // do.
    EXPECT_EQ(p.Ind[4], 1);
    EXPECT_EQ(p.Ind[1], 4);
}

TEST_F(EdgeChecks, OverlapShowsGreenCrossWithMessageBeforeItsOwnCross)
{
    Load(p, TwoEdges({10, 10}, {100, 50}, {100, 0}, {100, 50}));
    ASSERT_EQ(RunAR(kOV, p, 3), -1);

    const char* msg = " The Vertex Overlap detected. This is not allowed. \n";
    const char* erase = " The Vertex Overlap detected. This is not allowed.  \n";
    std::vector<std::string> expected;
    for (int k = 0; k < 3; ++k) {
        // Only style, text and delay calls are compared here. Each cycle keeps the message up for
        // 800 ms before the 1000 ms showing (3500 ms on the last cycle), then waits 800 ms after
        // the erase text.
        const std::vector<std::string> cycle = {
            Call("settextstyle", {8, 0, 3}),      Text(LIGHTCYAN, msg), Call("delay", {800}),
            Call("delay", {k < 2 ? 1000 : 3500}), Text(BLACK, erase),   Call("delay", {800})};
        expected.insert(expected.end(), cycle.begin(), cycle.end());
    }
    EXPECT_EQ(Trace({"settextstyle", "outtextxy", "delay"}), expected);
    // 2 × (800 + 1000 + 800) + 800 + 3500 + 800 = 10300 ms.
    EXPECT_EQ(kit::Now(), 10300);

    // Every line drawn is a cross arm at the repeated point: GREEN, then the
    // check's colour, then BLACK, in each cycle.
    std::vector<int> runs;
    // colour, x and y replay the current colour and position from the record, so each lineto can
    // be checked as an arm starting at (100, 50) and tagged with its colour.
    int colour = WHITE;
    int x = 0, y = 0;
    for (const kit::Call& c : kit::Calls()) {
        if (c.op == "setcolor")
            colour = static_cast<int>(c.args[0]);
        if (c.op == "moveto") {
            x = static_cast<int>(c.args[0]);
            y = static_cast<int>(c.args[1]);
        }
        if (c.op == "lineto") {
            EXPECT_TRUE(x == 100 && y == 50) << "arm from " << x << "," << y;
            const int dx = static_cast<int>(c.args[0]) - 100, dy = static_cast<int>(c.args[1]) - 50;
            EXPECT_TRUE((dx == 0 && (dy == 10 || dy == -10)) || (dy == 0 && (dx == 10 || dx == -10)));
            // A lineto also moves the current position, so the replay follows it as well.
            x = static_cast<int>(c.args[0]);
            y = static_cast<int>(c.args[1]);
            // Consecutive lines of one colour collapse into a single run, leaving one entry per
            // colour change.
            if (runs.empty() || runs.back() != colour)
                runs.push_back(colour);
        }
    }
    EXPECT_EQ(runs, (std::vector<int>{GREEN, LIGHTCYAN, BLACK, GREEN, LIGHTCYAN, BLACK, GREEN, LIGHTCYAN, BLACK}));
    EXPECT_EQ(p.Ind[4], 1);
    EXPECT_EQ(p.Ind[1], 4);
}

TEST_F(EdgeChecks, OverlapCrossErasesTheFirstTenPixelsOfLinesLeavingThePoint)
{
    Load(p, TwoEdges({10, 10}, {100, 50}, {100, 0}, {100, 50}));
    // A WHITE line through (100, 50) stands for an earlier edge. Arms of 10 pixels each way
    // blacken x 90 .. 110 and leave x 88 and x 112 WHITE.
    setcolor(WHITE);
    moveto(60, 50);
    lineto(140, 50);
    ASSERT_EQ(RunAR(kOV, p, 3), -1);
    EXPECT_EQ(kit::Pixel(100, 50), BLACK);
    EXPECT_EQ(kit::Pixel(90, 50), BLACK);
    EXPECT_EQ(kit::Pixel(110, 50), BLACK);
    EXPECT_EQ(kit::Pixel(88, 50), WHITE);
    EXPECT_EQ(kit::Pixel(112, 50), WHITE);
    // No GREEN or LIGHTCYAN pixel remains: every arm drawn in colour is erased again.
    EXPECT_EQ(kit::CountPixels(GREEN), 0);
    EXPECT_EQ(kit::CountPixels(LIGHTCYAN), 0);
}

// After a conflict: WHITE, text style 8/0/3, and the position where the last
// line ended (the redraw's end, or the new edge's end point).
TEST_F(EdgeChecks, StateLeftAfterABlinkingConflict)
{
    struct StateCase {
        Check check;
        Points pts;
        int i;
        int x, y;
    };
    // Expected end positions: the crossing and touching checks end their redraw at the new edge's
    // start (100, 48). The shared stretch ends its erase at the new edge's end (84, 0), and the
    // overlap ends at the repeated point (100, 50).
    const StateCase cases[] = {
        {kEI, TwoEdges({48, 96}, {144, 96}, {100, 48}, {100, 144}), 3, 100, 48},
        {kSE, TwoEdges({60, 0}, {0, 0}, {24, 0}, {84, 0}), 3, 84, 0},
        {kTE, TwoEdges({144, 96}, {100, 96}, {100, 48}, {100, 144}), 1, 100, 48},
        {kOV, TwoEdges({10, 10}, {100, 50}, {100, 0}, {100, 50}), 3, 100, 50},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(kName[c.check]);
        FreshWindow();
        Load(p, c.pts);
        ASSERT_EQ(RunAR(c.check, p, c.i), -1);
        EXPECT_EQ(kit::CurrentColor(), WHITE);
        EXPECT_EQ(kit::CurrentX(), c.x);
        EXPECT_EQ(kit::CurrentY(), c.y);
        EXPECT_EQ(kit::CurrentFont(), 8);
        EXPECT_EQ(kit::CurrentTextSize(), 3);
        // The messages are erased, the earlier edge stays GREEN (not for the cross).
        EXPECT_EQ(kit::CountPixels(kColour[c.check]), 0);
    }
}

TEST_F(EdgeChecks, EarlierEdgeStaysGreenAfterTheBlinks)
{
    // Put the earlier edge where the redraw does not reach: many points precede.
    Points pts = {{48, 96}, {144, 96}};
    // Points 2 .. 59 lie on a row at y = 700, giving J = 61. The 50-point redraw then starts at
    // point 11 and never repaints edge 0.
    for (int k = 2; k < 60; ++k)
        pts.push_back({700 + 2 * k, 700});
    pts.push_back({100, 48});
    pts.push_back({100, 144});
    Load(p, pts);
    // For EdgeIntersection, running number J - 1 = 60 reaches edge 0.
    ASSERT_EQ(RunAR(kEI, p, p.J - 1), -1);
    EXPECT_EQ(kit::Pixel(60, 96), GREEN);
    EXPECT_EQ(kit::Pixel(130, 96), GREEN);
    EXPECT_EQ(kit::Pixel(100, 96), BLACK);  // the new edge's black erase passes over it
    EXPECT_EQ(kit::Pixel(100, 120), BLACK);
}

TEST_F(EdgeChecks, RedrawWindowCoversTheFiftyPointsBeforeTheNewEdge)
{
    // 60 points on a row, then a vertical edge crossing edge 0 and touching
    // the end of edge 0.
    for (Check c : {kEI, kTE}) {
        SCOPED_TRACE(kName[c]);
        FreshWindow();
        Points pts = {{48, 96}, {144, 96}};
        // For TouchedEdge, edge 0 is shortened to end at (100, 96), on the new edge.
        if (c == kTE)
            pts[1] = {100, 96};
        for (int k = 2; k < 60; ++k)
            pts.push_back({700 + 2 * k, 700});
        pts.push_back({100, 48});
        pts.push_back({100, 144});
        Load(p, pts);
        const int J = p.J;  // 61
        // EdgeIntersection reaches edge 0 at running number J - 1, TouchedEdge at 1.
        ASSERT_EQ(RunAR(c, p, c == kEI ? J - 1 : 1), -1);
        const auto moves = kit::CallsNamed("moveto");
        const auto lines = kit::CallsNamed("lineto");
        ASSERT_GE(lines.size(), 50u);
        // The last moveto opens the redraw at VERTEX[J - 50] = VERTEX[11]. The last 50 lines then
        // run to VERTEX[11] .. VERTEX[60], the new edge's start.
        EXPECT_EQ(moves.back().args, (std::vector<long>{p.VERTEX[J - 50][0], p.VERTEX[J - 50][1]}));
        for (int k = 0; k < 50; ++k) {
            const auto& l = lines[lines.size() - 50 + k];
            EXPECT_EQ(l.args, (std::vector<long>{p.VERTEX[J - 50 + k][0], p.VERTEX[J - 50 + k][1]})) << k;
        }
        // 3 blink cycles of 3 lines each before the redraw.
        EXPECT_EQ(lines.size(), 9u + 50u);
    }
}

TEST_F(EdgeChecks, ArgumentsOutsideTheTablesGiveNoConflict)
{
    Load(p, TwoEdges({48, 96}, {144, 96}, {100, 48}, {100, 144}));
    for (Check c : {kEI, kSE, kTE, kOV}) {
        // Running number 0, J itself and a negative number all lie outside 1 .. J - 1. For each of
        // them every check returns 0 without drawing or waiting.
        EXPECT_EQ(RunAR(c, p, 0), 0) << kName[c];
        EXPECT_EQ(RunAR(c, p, p.J), 0) << kName[c];
        EXPECT_EQ(RunAR(c, p, -5), 0) << kName[c];
    }
    // A J equal to the table size lies past the last entry, so even running number 1 gives 0.
    p.J = kTableSize;
    for (Check c : {kEI, kSE, kTE, kOV})
        EXPECT_EQ(RunAR(c, p, 1), 0) << kName[c];
    EXPECT_EQ(OutTexts(), 0);
    EXPECT_EQ(kit::Now(), 0);
}

// The clockwise program's own four checks.
int RunCR(Check c, Polygon& p, int i)
{
    // Same dispatch as RunAR, but to the clockwise program's checks.
    switch (c) {
        case kEI:
            return cr::EdgeIntersection(p.VERTEX, p.XYmin, p.XYmax, p.Slope, p.Ind, p.J, i, kColour[c], Xconst);
        case kSE:
            return cr::SharedEdge(p.VERTEX, p.XYmin, p.XYmax, p.Slope, p.Ind, p.J, i, kColour[c], Xconst);
        case kTE:
            return cr::TouchedEdge(p.VERTEX, p.XYmin, p.XYmax, p.Slope, p.Ind, p.J, i, kColour[c], Xconst);
        default:
            return cr::OverlapVertex(p.VERTEX, p.XYmin, p.XYmax, p.Slope, p.Ind, p.J, i, kColour[c], Xconst);
    }
}

std::vector<long> Delays()
{
    // Keeps every delay argument in call order, so a test can compare the whole timing sequence at
    // once.
    std::vector<long> out;
    for (const kit::Call& c : kit::CallsNamed("delay"))
        out.push_back(c.args[0]);
    return out;
}

class ClockwiseEdgeChecks : public EdgeChecks {};

// Two cycles of 1500 + 400 ms and one of 2600 + 400 ms; OverlapVertex shows
// its message with the GREEN cross for 800 ms before each coloured showing.
TEST_F(ClockwiseEdgeChecks, EveryBlinkingConflictSpendsItsTimesInDelay)
{
    // delays lists each wait in order, and total is checked against both the clock and TotalDelay,
    // so no time passes outside delay. For example, 2 × (1500 + 400) + 2600 + 400 = 6800 ms, and
    // the overlap adds 800 ms per cycle for 9200 ms.
    struct Case {
        const char* what;
        Points pts;
        Check check;
        int i;
        std::vector<long> delays;
        long total;
    } cases[] = {
        {"a crossing",
         TwoEdges({48, 96}, {144, 96}, {100, 48}, {100, 144}),
         kEI,
         3,
         {1500, 400, 1500, 400, 2600, 400},
         6800},
        {"a touching edge",
         TwoEdges({144, 96}, {100, 96}, {100, 48}, {100, 144}),
         kTE,
         1,
         {1500, 400, 1500, 400, 2600, 400},
         6800},
        {"a shared stretch running the same way",
         TwoEdges({0, 0}, {60, 0}, {24, 0}, {84, 0}),
         kSE,
         3,
         {1500, 400, 1500, 400, 2600, 400},
         6800},
        {"a repeated vertex",
         TwoEdges({10, 10}, {100, 50}, {100, 0}, {100, 50}),
         kOV,
         3,
         {800, 1500, 400, 800, 1500, 400, 800, 2600, 400},
         6800 + 3 * 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWindow();
        Load(p, c.pts);
        EXPECT_EQ(RunCR(c.check, p, c.i), -1);
        EXPECT_EQ(Delays(), c.delays);
        EXPECT_EQ(kit::Now(), c.total);
        EXPECT_EQ(TotalDelay(), c.total);
    }
}

// Every shared stretch is a conflict; the message blinks only for edges
// running the same way.
TEST_F(ClockwiseEdgeChecks, SharedEdgeBlinksOnlyForEdgesRunningTheSameWay)
{
    // The clockwise rule reverses the anticlockwise one. Same-way pairs blink with 9 lines and 6
    // texts over 6800 ms, while opposite-way pairs return -1 with no drawing; every case ends
    // WHITE.
    struct Case {
        const char* what;
        Points pts;
        int i;
        bool blinks;
    } cases[] = {
        {"same way: (0, 0) -> (60, 0), then (24, 0) -> (84, 0)", TwoEdges({0, 0}, {60, 0}, {24, 0}, {84, 0}), 3, true},
        {"opposite ways: (60, 0) -> (0, 0), then (24, 0) -> (84, 0)", TwoEdges({60, 0}, {0, 0}, {24, 0}, {84, 0}), 3,
         false},
        {"vertical, same way", TwoEdges({300, 0}, {300, 100}, {300, 40}, {300, 160}), 3, true},
        {"vertical, opposite ways", TwoEdges({300, 100}, {300, 0}, {300, 40}, {300, 160}), 3, false},
        {"a turn straight back over the edge before (running number 1)",
         {{100, 100}, {200, 100}, {150, 100}},
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWindow();
        Load(p, c.pts);
        EXPECT_EQ(RunCR(kSE, p, c.i), -1);
        EXPECT_EQ(OutTexts(), c.blinks ? 6 : 0);
        EXPECT_EQ(kit::CallsNamed("lineto").size(), c.blinks ? 9u : 0u) << "new edge, GREEN edge, erase: three times";
        EXPECT_EQ(kit::Now(), c.blinks ? 6800 : 0);
        EXPECT_EQ(kit::CurrentColor(), WHITE);
    }
    // The anticlockwise rule is the mirror image.
    FreshWindow();
    // The opposite-way pair that stays silent in the clockwise program blinks in the anticlockwise
    // one.
    Load(p, TwoEdges({60, 0}, {0, 0}, {24, 0}, {84, 0}));
    EXPECT_EQ(RunAR(kSE, p, 3), -1);
    EXPECT_EQ(OutTexts(), 6);
}

// The shared routine itself: the sense parameter picks the rule; a new edge
// of zero length blinks for neither.
TEST_F(ClockwiseEdgeChecks, SharedEdgeBlinkRuleFollowsTheDirectionParameter)
{
    struct Rule {
        Points pts;
        int sense;
        bool blinks;
    };
    // Each stretch is paired with both senses. Exactly one sense blinks for each stretch of
    // non-zero length, and neither blinks for the zero-length edge (300, 50) -> (300, 50) inside
    // vertical edge 0.
    const Rule rules[] = {
        {TwoEdges({60, 0}, {0, 0}, {24, 0}, {84, 0}), kBlinkOppositeWays, true},
        {TwoEdges({60, 0}, {0, 0}, {24, 0}, {84, 0}), kBlinkSameWay, false},
        {TwoEdges({0, 0}, {60, 0}, {24, 0}, {84, 0}), kBlinkOppositeWays, false},
        {TwoEdges({0, 0}, {60, 0}, {24, 0}, {84, 0}), kBlinkSameWay, true},
        {TwoEdges({300, 0}, {300, 100}, {300, 50}, {300, 50}), kBlinkSameWay, false},
        {TwoEdges({300, 0}, {300, 100}, {300, 50}, {300, 50}), kBlinkOppositeWays, false},
    };
    for (const Rule& r : rules) {
        FreshWindow();
        Load(p, r.pts);
        // These are the same times seen in the clockwise delay sequence: 1500 ms, 2600 ms on the
        // last showing, and 400 ms after each erase.
        const EdgeCheckTimes times = {
            .ShowTime = 1500, .LastShowTime = 2600, .EraseTime = 400, .RedrawBack = kNoRedraw};
        const int cycles = 3;  // each draws the message and its erase text
        // J = 4 and running number 3 are passed directly and reach edge 0, as in the other cases.
        EXPECT_EQ(CheckSharedStretch(p.VERTEX, p.XYmin, p.XYmax, p.Slope, p.Ind, 4, 3, YELLOW, Xconst, times, cycles,
                                     r.sense),
                  -1);
        EXPECT_EQ(OutTexts(), r.blinks ? 2 * cycles : 0) << "sense " << r.sense;
        EXPECT_EQ(kit::CurrentColor(), WHITE);
    }
}

// 126 points: edge 0 from (300, 100) to (200, 100), a row far below it, then
// point 124 above edge 0 and point 125, which repeats point 4, touches edge 0
// or crosses it.
Points LongList(std::pair<int, int> before, std::pair<int, int> last)
{
    // Points 2 .. 123 run along y = 900 from x = 408 to x = 892, far from edge 0 and from points
    // 124 and 125.
    Points pts = {{300, 100}, {200, 100}};
    for (int k = 2; k <= 123; ++k)
        pts.push_back({400 + 4 * k, 900});
    pts.push_back(before);
    pts.push_back(last);
    return pts;
}

// After the blinks: one moveto to the window's first point, then a lineto to
// every point of the window, VERTEX[first] .. VERTEX[124].
TEST_F(ClockwiseEdgeChecks, RedrawWindowsForJ125)
{
    // For J = 125, EdgeIntersection redraws 50 points (from 75), TouchedEdge 60 (from 65) and
    // OverlapVertex 120 (from 5). OverlapVertex uses running number 121 because 125 - 121 = 4, the
    // index of the point that (416, 900) repeats.
    struct Case {
        const char* what;
        std::pair<int, int> before, last;
        Check check;
        int i;
        int first;
    } cases[] = {
        {"EdgeIntersection: VERTEX[75] .. VERTEX[124]", {250, 50}, {250, 150}, kEI, 124, 75},
        {"TouchedEdge: VERTEX[65] .. VERTEX[124]", {200, 50}, {200, 150}, kTE, 1, 65},
        {"OverlapVertex: VERTEX[5] .. VERTEX[124]", {200, 50}, {416, 900}, kOV, 121, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWindow();
        Load(p, LongList(c.before, c.last));
        ASSERT_EQ(p.J, 125);
        ASSERT_EQ(RunCR(c.check, p, c.i), -1);
        const auto lines = kit::CallsNamed("lineto");
        const auto moves = kit::CallsNamed("moveto");
        // window counts the points redrawn, first .. 124; for example, 125 - 75 = 50.
        const size_t window = static_cast<size_t>(125 - c.first);
        ASSERT_GE(lines.size(), window);
        EXPECT_EQ(moves.back().args, (std::vector<long>{p.VERTEX[c.first][0], p.VERTEX[c.first][1]}));
        for (size_t n = 0; n < window; ++n)
            ASSERT_EQ(lines[lines.size() - window + n].args,
                      (std::vector<long>{p.VERTEX[c.first + n][0], p.VERTEX[c.first + n][1]}))
                << n;
        EXPECT_EQ(kit::CurrentX(), c.before.first) << "the redraw ends at VERTEX[124]";
        EXPECT_EQ(kit::CurrentY(), c.before.second);
        EXPECT_EQ(kit::CurrentColor(), WHITE);
    }
}

// SharedEdge draws nothing again; a window that would begin before the first
// point begins at VERTEX[0].
TEST_F(ClockwiseEdgeChecks, NoRedrawAfterASharedStretchAndShortWindowsStartAtPointZero)
{
    // For J = 4, a window would start before point 0, so it starts at VERTEX[0] and covers
    // VERTEX[0] .. VERTEX[3].
    struct Case {
        const char* what;
        Points pts;
        Check check;
        int i;
        size_t redrawn;  // lineto calls after the last blink: J points from VERTEX[0], or none
    } cases[] = {
        {"SharedEdge", TwoEdges({0, 0}, {60, 0}, {24, 0}, {84, 0}), kSE, 3, 0},
        {"EdgeIntersection, J = 4", TwoEdges({48, 96}, {144, 96}, {100, 48}, {100, 144}), kEI, 3, 4},
        {"TouchedEdge, J = 4", TwoEdges({144, 96}, {100, 96}, {100, 48}, {100, 144}), kTE, 1, 4},
        {"OverlapVertex, J = 4", TwoEdges({10, 10}, {100, 50}, {100, 0}, {100, 50}), kOV, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWindow();
        Load(p, c.pts);
        ASSERT_EQ(RunCR(c.check, p, c.i), -1);
        const auto& calls = kit::Calls();
        // Each blink cycle ends with a delay, so everything after the final delay belongs to the
        // redraw.
        size_t lastDelay = 0;
        for (size_t n = 0; n < calls.size(); ++n)
            if (calls[n].op == "delay")
                lastDelay = n;
        std::vector<std::vector<long>> after;
        for (size_t n = lastDelay + 1; n < calls.size(); ++n)
            if (calls[n].op == "moveto" || calls[n].op == "lineto")
                after.push_back(calls[n].args);
        if (c.redrawn == 0) {
            EXPECT_TRUE(after.empty());
            continue;
        }
        ASSERT_EQ(after.size(), 1 + c.redrawn);
        for (size_t k = 0; k < after.size(); ++k) {
            // Entry 0 is the moveto to VERTEX[0] and entry k > 0 is the lineto to VERTEX[k - 1],
            // so the first lineto repeats the start point.
            const size_t v = k == 0 ? 0 : k - 1;
            EXPECT_EQ(after[k], (std::vector<long>{p.VERTEX[v][0], p.VERTEX[v][1]})) << k;
        }
    }
}

}  // namespace
