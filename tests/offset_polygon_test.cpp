// The offset polygon one grid step to the left of every edge.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "anticlockwise/SettingsAR.h"
#include "clockwise/SettingsCR.h"
#include "common/Geometry.h"
#include "common/OffsetPolygon.h"
#include "common/Tables.h"
#include "kit/bgikit.h"
#include "kit/headless.h"
#include "tests/support/ExpectedCalls.h"
#include "tests/support/PointLists.h"
#include "tests/support/RoadRunner.h"

namespace {

using pointlist::List;
using pointlist::Points;

// Written into every VERTEX, VERTEX0 and H entry before each run, so an entry that still holds it
// afterwards is one OffsetPolygon did not write; no coordinate in the cases below equals it.
constexpr short kUntouched = -777;

// The six parallel tables that OffsetPolygon and Arena take, each of kTableSize entries indexed by
// point: VERTEX is the input, XYmin, XYmax and Slope are what Load's Arena calls fill, and VERTEX0
// and H are the offset results the tests read.
struct Tables {
    short VERTEX[kTableSize][2];
    short XYmin[kTableSize][2];
    short XYmax[kTableSize][2];
    double Slope[kTableSize];
    short VERTEX0[kTableSize][2];
    short H[kTableSize][2];
};

// Loads the polygon with its edge tables, as the normalisation leaves them,
// and marks the outputs.
void Load(Tables& t, const Points& polygon)
{
    // All entries are marked, not just the polygon's, so the checks past the last point (VERTEX0[J
    // + 1], H[J]) and those of the single-point runs see the marker; XYmin, XYmax and Slope are
    // not reset, and only the edges Arena reaches are rewritten.
    for (int k = 0; k < kTableSize; ++k)
        for (int c = 0; c < 2; ++c)
            t.VERTEX[k][c] = t.VERTEX0[k][c] = t.H[k][c] = kUntouched;
    pointlist::Fill(t.VERTEX, polygon);
    // Arena is called once per edge, with k from 1 to the last point, so a single point gets no
    // call at all; for the five-point square k runs from 1 to 4.
    for (size_t k = 1; k < polygon.size(); ++k)
        Arena(t.VERTEX, t.XYmin, t.XYmax, t.Slope, static_cast<int>(k), Xconst);
}

// One parameterised run: name is both the test's name and what a failure prints, settings selects
// the ar or cr offset constants, polygon is loaded into VERTEX, and offset is the expected VERTEX0
// from entry 0 to J.
struct Case {
    std::string name;
    OffsetSettings settings;
    Points polygon;
    Points offset;
};

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class OffsetCases : public ::testing::TestWithParam<Case> {
protected:
    // Clears the recorded calls before each case, which the empty-calls check at the end of the
    // test relies on; no window is opened here.
    void SetUp() override { kit::HeadlessReset(); }
};

TEST_P(OffsetCases, GivesTheOffsetPolygonAndItsInteriorCopy)
{
    const Case& c = GetParam();
    // Static, so the tables live outside the stack; Load marks the output entries again on each
    // case, so only XYmin, XYmax and Slope carry over from one case to the next.
    static Tables t;
    Load(t, c.polygon);
    // J is the index of the last point, which is also the edge count: the five-point square gives
    // J = 4, so VERTEX0[0..4] is compared and H[1..3] must repeat VERTEX0[1..3].
    const int J = static_cast<int>(c.polygon.size()) - 1;
    // Every case passes cr::kOffsetDrawnAtOnce, even with the ar settings, and with it no drawing
    // call is expected, so these cases check the tables alone.
    OffsetPolygon(t.VERTEX, t.Slope, t.VERTEX0, t.H, J, c.settings, cr::kOffsetDrawnAtOnce);
    EXPECT_EQ(List(t.VERTEX0, 0, J), c.offset);
    EXPECT_EQ(List(t.H, 1, J - 1), List(t.VERTEX0, 1, J - 1));
    // The ends of H are the circuit construction's to seed.
    EXPECT_EQ(List(t.H, 0, 0), (Points{{kUntouched, kUntouched}}));
    EXPECT_EQ(List(t.H, J, J), (Points{{kUntouched, kUntouched}}));
    // The entry just past the last point keeps the marker, so OffsetPolygon writes VERTEX0 no
    // further than J.
    EXPECT_EQ(List(t.VERTEX0, J + 1, J + 1), (Points{{kUntouched, kUntouched}}));
    EXPECT_TRUE(kit::Calls().empty());
}

// The expected points are the input moved 12 to the left of travel in screen coordinates, where y
// grows downward: in the anticlockwise square, edge (240,240)->(240,120) heads up, so x goes from
// 240 to 228 and the square shrinks; in the clockwise square, edge (240,240)->(120,240) heads
// left, so y goes from 240 to 252 and the square grows. An end of an open chain moves beside its
// one edge only, e.g. (360,300) to (348,300), and a point whose edges are all oblique stays put.
const Case kCases[] = {
    {"SquareShrinksByOneGridStep",
     ar::kOffset,
     {{240, 240}, {240, 120}, {120, 120}, {120, 240}, {240, 240}},
     {{228, 228}, {228, 132}, {132, 132}, {132, 228}, {228, 228}}},
    {"ConcaveCornerLandsInside",
     ar::kOffset,
     {{360, 300}, {360, 180}, {240, 180}, {240, 120}, {120, 120}, {120, 300}, {360, 300}},
     {{348, 288}, {348, 192}, {228, 192}, {228, 132}, {132, 132}, {132, 288}, {348, 288}}},
    // The two sides of a tooth one grid step wide swap columns.
    {"ToothSidesSwapColumns",
     ar::kOffset,
     {{360, 300}, {360, 120}, {252, 120}, {252, 60}, {240, 60}, {240, 120}, {120, 120}, {120, 300}, {360, 300}},
     {{348, 288}, {348, 132}, {240, 132}, {240, 72}, {252, 72}, {252, 132}, {132, 132}, {132, 288}, {348, 288}}},
    {"OpenChainEndsLevelWithItsEnds",
     ar::kOffset,
     {{360, 300}, {360, 180}, {240, 180}, {240, 120}, {120, 120}},
     {{348, 300}, {348, 192}, {228, 192}, {228, 132}, {120, 132}}},
    // A vertex straight between two collinear edges goes beside their line.
    {"StraightVertexGoesBesideItsLine",
     ar::kOffset,
     {{240, 240}, {240, 120}, {120, 120}, {120, 240}, {180, 240}, {240, 240}},
     {{228, 228}, {228, 132}, {132, 132}, {132, 228}, {180, 228}, {228, 228}}},
    // Turn-back: beside the arriving edge; the ends follow it.
    {"TurnBackPointGoesBesideItsArrivingEdge",
     ar::kOffset,
     {{120, 180}, {120, 60}, {120, 120}},
     {{108, 180}, {108, 60}, {108, 120}}},
    // Repeated point: beside the leaving edge, the arriving one has no direction.
    {"RepeatedPointGoesBesideItsLeavingEdge",
     ar::kOffset,
     {{120, 120}, {120, 120}, {240, 120}},
     {{120, 120}, {120, 108}, {240, 108}}},
    // Oblique out-edge: beside the arriving edge; the oblique end stays put.
    {"ObliqueOutEdgeGoesBesideTheArrivingEdge",
     ar::kOffset,
     {{100, 100}, {200, 100}, {260, 160}},
     {{100, 88}, {200, 88}, {260, 160}}},
    // A right turn after an oblique edge: both neighbours differ in y, and
    // the test against the next point decides it.
    {"NextPointDecidesACoordinateBothNeighboursChange",
     ar::kOffset,
     {{0, 0}, {100, 50}, {100, 200}},
     {{0, 0}, {112, 38}, {112, 200}}},
    {"VertexBetweenObliqueEdgesStaysPut", ar::kOffset, {{0, 0}, {50, 50}, {100, 0}}, {{0, 0}, {50, 50}, {100, 0}}},
    // A single edge: both ends go beside it.
    {"SingleVerticalEdgeGoesBesideIt", ar::kOffset, {{200, 300}, {200, 100}}, {{188, 300}, {188, 100}}},
    {"SingleDownwardEdgeGoesBesideIt", ar::kOffset, {{200, 100}, {200, 300}}, {{212, 100}, {212, 300}}},
    {"SingleHorizontalEdgeGoesBesideIt", ar::kOffset, {{100, 50}, {300, 50}}, {{100, 38}, {300, 38}}},
    {"SingleObliqueEdgeStaysPut", ar::kOffset, {{0, 0}, {40, 30}}, {{0, 0}, {40, 30}}},
    {"EdgeOfZeroLengthIsAClosedPolygon", ar::kOffset, {{60, 60}, {60, 60}}, {{48, 48}, {48, 48}}},
    // The clockwise polygon: the start vertex moves outward.
    {"ClockwiseSquareGrowsByOneGridStep",
     cr::kOffset,
     {{240, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 240}},
     {{252, 252}, {108, 252}, {108, 108}, {252, 108}, {252, 252}}},
    {"ClockwiseNotchSidesSwapColumns",
     cr::kOffset,
     {{360, 300}, {120, 300}, {120, 120}, {240, 120}, {240, 180}, {252, 180}, {252, 120}, {360, 120}, {360, 300}},
     {{372, 312}, {108, 312}, {108, 108}, {252, 108}, {252, 168}, {240, 168}, {240, 108}, {372, 108}, {372, 312}}},
    {"ClockwiseOpenChainLiesOutside",
     cr::kOffset,
     {{120, 120}, {240, 120}, {240, 180}, {360, 180}, {360, 300}},
     {{120, 108}, {252, 108}, {252, 168}, {372, 168}, {372, 300}}},
};

// The test names come from Case::name, which gtest requires to be unique and made only of letters,
// digits and underscores; the CamelCase names here meet that.
INSTANTIATE_TEST_SUITE_P(Polygons, OffsetCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

class Offset : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::HeadlessReset();
        // The window is opened before the calls are cleared, so each test records only the calls
        // it makes itself.
        initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
        kit::ClearCalls();
    }
    // One table set shared by all tests of this fixture; each test calls Load first, and the
    // second OffsetPolygon call of the single-point test reuses what the first call left.
    static Tables t;
};
Tables Offset::t;

TEST_F(Offset, AnticlockwiseDrawsTheOffsetPolygonInLightCyanAndLeavesIt)
{
    Load(t, {{240, 240}, {240, 120}, {120, 120}, {120, 240}, {240, 240}});
    // The WHITE polygon that the normalisation left on screen.
    setcolor(WHITE);
    // Draws the polygon's first edge in WHITE, so the colour and position before the call are
    // known and the pixel check at (240,180) has a line to find; the calls are then cleared so
    // that only OffsetPolygon's calls are compared.
    moveto(240, 240);
    lineto(240, 120);
    kit::ClearCalls();

    OffsetPolygon(t.VERTEX, t.Slope, t.VERTEX0, t.H, 4, ar::kOffset, ar::kOffsetDrawnAtOnce);

    // The pen moves to the first offset point before the colour changes, then draws one lineto per
    // edge, four for J = 4, closing the square back at (228,228).
    EXPECT_TRUE(rec::AreAll(kit::Calls(), {{"moveto", {228, 228}},
                                           {"setcolor", {LIGHTCYAN}},
                                           {"lineto", {228, 132}},
                                           {"lineto", {132, 132}},
                                           {"lineto", {132, 228}},
                                           {"lineto", {228, 228}}}));
    // The colour is left at LIGHTCYAN, not set back to WHITE.
    EXPECT_EQ(kit::CurrentColor(), LIGHTCYAN);
    // (180,132) lies on the offset edge from (228,132) to (132,132).
    EXPECT_EQ(kit::Pixel(180, 132), LIGHTCYAN);
    EXPECT_EQ(kit::Pixel(240, 180), WHITE);  // the polygon stays beside it
}

TEST_F(Offset, SinglePointMovesDiagonallyAndNothingIsDrawn)
{
    Load(t, {{300, 200}});
    // With J = 0 the single point moves 12 up and 12 left, H gets no entry, and no call is made
    // even with ar::kOffsetDrawnAtOnce.
    OffsetPolygon(t.VERTEX, t.Slope, t.VERTEX0, t.H, 0, ar::kOffset, ar::kOffsetDrawnAtOnce);
    EXPECT_EQ(List(t.VERTEX0, 0, 0), (Points{{288, 188}}));
    EXPECT_EQ(List(t.H, 0, 1), (Points{{kUntouched, kUntouched}, {kUntouched, kUntouched}}));
    EXPECT_TRUE(kit::Calls().empty());

    // There is no Load in between: VERTEX still holds (300,200), and with the cr settings the
    // point moves 12 down and 12 right instead, to (312,212).
    OffsetPolygon(t.VERTEX, t.Slope, t.VERTEX0, t.H, 0, cr::kOffset, cr::kOffsetDrawnAtOnce);
    EXPECT_EQ(List(t.VERTEX0, 0, 0), (Points{{312, 212}}));
    EXPECT_TRUE(kit::Calls().empty());
}

TEST_F(Offset, ClockwiseDrawsNothing)
{
    Load(t, {{240, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 240}});
    // The colour before the call is kept to show that OffsetPolygon with the cr constants sets no
    // colour.
    const int before = kit::CurrentColor();
    OffsetPolygon(t.VERTEX, t.Slope, t.VERTEX0, t.H, 4, cr::kOffset, cr::kOffsetDrawnAtOnce);
    EXPECT_TRUE(kit::Calls().empty());
    EXPECT_EQ(kit::CurrentColor(), before);
    EXPECT_EQ(kit::CountPixels(LIGHTCYAN), 0);
}

TEST_F(Offset, FullTablesStayInBoundsAndEveryEntryIsWritten)
{
    // A staircase of 700 corners, as an open chain.
    Load(t, pointlist::Staircase(kTableSize));
    // Loaded with kTableSize points, so J = kLastEntry makes OffsetPolygon use the tables up to
    // that index.
    OffsetPolygon(t.VERTEX, t.Slope, t.VERTEX0, t.H, kLastEntry, ar::kOffset, ar::kOffsetDrawnAtOnce);
    for (int k = 0; k <= kLastEntry; ++k)
        EXPECT_NE(t.VERTEX0[k][0], kUntouched) << k;
    // One lineto per edge, J of them, as in the square.
    EXPECT_EQ(kit::CallsNamed("lineto").size(), static_cast<size_t>(kLastEntry));
}

TEST_F(Offset, IndexOutsideTheTablesIsCutAndReported)
{
    Load(t, {{300, 200}});
    testing::internal::CaptureStderr();
    // With a negative J, its value is printed to stderr and the result equals the J = 0 run: the
    // point moves to (288,188) and nothing is drawn.
    OffsetPolygon(t.VERTEX, t.Slope, t.VERTEX0, t.H, -4, ar::kOffset, ar::kOffsetDrawnAtOnce);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("-4"), std::string::npos);
    EXPECT_EQ(List(t.VERTEX0, 0, 0), (Points{{288, 188}}));
    EXPECT_TRUE(kit::Calls().empty());
}

TEST(OffsetOnTheRoad, ClockwiseSquareIsDrawnWhiteAnticlockwiseThenItsOffsetInLightCyan)
{
    // Runs the whole program on a clockwise polygon file and reads the recorded calls afterwards.
    const road::RoadResult r = road::RunRoad(
        road::PolygonFileText({{120, 120}, {240, 120}, {240, 240}, {120, 240}, {120, 120}}), "x", road::MakeTempDir());
    EXPECT_EQ(r.exitCode, 0);
    const auto& calls = kit::Calls();
    // The white run is the input square traversed the other way, starting at (240,240); FindRun
    // gives the index of a run's first call, negative when the run is absent, which the ASSERT_GE
    // relies on.
    const long white = rec::FindRun(calls, {{"moveto", {240, 240}},
                                            {"setcolor", {WHITE}},
                                            {"lineto", {240, 120}},
                                            {"lineto", {120, 120}},
                                            {"lineto", {120, 240}},
                                            {"lineto", {240, 240}}});
    ASSERT_GE(white, 0);
    // white + 6 means the LIGHTCYAN offset starts right after the six calls of the white polygon,
    // with no call between them.
    EXPECT_EQ(rec::FindRun(calls, {{"moveto", {228, 228}},
                                   {"setcolor", {LIGHTCYAN}},
                                   {"lineto", {228, 132}},
                                   {"lineto", {132, 132}},
                                   {"lineto", {132, 228}},
                                   {"lineto", {228, 228}}}),
              white + 6);
}

}  // namespace
