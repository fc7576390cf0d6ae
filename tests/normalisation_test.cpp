// Cleaning, starting and orienting the collected chain into the polygon.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "anticlockwise/SettingsAR.h"
#include "clockwise/SettingsCR.h"
#include "common/Normalisation.h"
#include "common/Tables.h"
#include "kit/bgikit.h"
#include "kit/headless.h"
#include "tests/support/ExpectedCalls.h"
#include "tests/support/PointLists.h"

namespace {

using pointlist::Points;
using pointlist::Staircase;

// Marks that no written value takes in these cases, so an untouched entry can be told from a
// written one.
constexpr short kUntouched = -777;
constexpr double kUntouchedSlope = -4242.0;

// WERTEX takes the collected chain, VERTEX receives the polygon, and XYmin, XYmax and Slope
// receive one entry per polygon edge.
struct Tables {
    short VERTEX[kTableSize][2];
    short WERTEX[kTableSize][2];
    short XYmin[kTableSize][2];
    short XYmax[kTableSize][2];
    double Slope[kTableSize];
};

// Fills every table with a mark, so that what the phase writes shows.
void Mark(Tables& t)
{
    for (int k = 0; k < kTableSize; ++k) {
        for (int c = 0; c < 2; ++c)
            t.VERTEX[k][c] = t.WERTEX[k][c] = t.XYmin[k][c] = t.XYmax[k][c] = kUntouched;
        t.Slope[k] = kUntouchedSlope;
    }
}

// Marks every table, then writes the chain into WERTEX from entry 0.
void Load(Tables& t, const Points& chain)
{
    Mark(t);
    pointlist::Fill(t.WERTEX, chain);
}

// The polygon as VERTEX entries 0 to J.
Points Polygon(const Tables& t, int J)
{
    return pointlist::List(t.VERTEX, 0, J);
}

// Closed chains repeat their first point at the end; the expected polygons start at the
// bottom-right corner (240, 240), y growing downward.
const Points kSquareClockwise = {{120, 120}, {240, 120}, {240, 240}, {120, 240}, {120, 120}};
const Points kSquareAnticlockwise = {{120, 120}, {120, 240}, {240, 240}, {240, 120}, {120, 120}};
// The anticlockwise result for ar: up the right edge, left along the top, down the left edge and
// back along the bottom.
const Points kSquareFromStart = {{240, 240}, {240, 120}, {120, 120}, {120, 240}, {240, 240}};
// The same start vertex walked the other way, for cr.
const Points kSquareFromStartClockwise = {{240, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 240}};

// One chain with the rotation sense to apply and the polygon expected back.
struct Case {
    std::string name;
    int sense;
    Points chain;
    Points polygon;
};

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class NormaliseCases : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { kit::HeadlessReset(); }
};

TEST_P(NormaliseCases, GivesThePolygon)
{
    const Case& c = GetParam();
    // One static set of tables serves every case; Load re-marks it each time.
    static Tables t;
    Load(t, c.chain);
    // J enters as the chain's last index and comes back as the polygon's.
    int J = static_cast<int>(c.chain.size()) - 1;
    NormalisePolygon(t.VERTEX, t.WERTEX, t.XYmin, t.XYmax, t.Slope, J, kChainCollected, c.sense);
    EXPECT_EQ(J, static_cast<int>(c.polygon.size()) - 1);
    EXPECT_EQ(Polygon(t, J), c.polygon);
}

// The cases run for both programs' rotation senses: a square comes out the same whichever way it
// was given, points on a straight edge go, a point where the chain turns back stays, and open
// chains are reversed or kept depending on the sense and the turn at the start vertex.
const Case kCases[] = {
    {"SquareGivenClockwiseStartsAtBottomRightAnticlockwise", ar::kRotationSense, kSquareClockwise, kSquareFromStart},
    {"SquareGivenAnticlockwiseGivesTheSamePolygon", ar::kRotationSense, kSquareAnticlockwise, kSquareFromStart},
    {"SquareAlreadyStartedIsKept", ar::kRotationSense, kSquareFromStart, kSquareFromStart},
    {"PointsInsideAnEdgeAreDropped",
     ar::kRotationSense,
     {{120, 120}, {160, 120}, {200, 120}, {240, 120}, {240, 180}, {240, 240}, {120, 240}, {120, 120}},
     kSquareFromStart},
    // Each copy of a repeated corner has an equal neighbour on a line.
    {"CornerGivenTwiceLosesBothCopies",
     ar::kRotationSense,
     {{120, 120}, {240, 120}, {240, 120}, {240, 240}, {120, 240}, {120, 120}},
     {{240, 240}, {120, 120}, {120, 240}, {240, 240}}},
    {"TurnBackPointStays",
     ar::kRotationSense,
     {{120, 180}, {120, 60}, {120, 120}},
     {{120, 180}, {120, 60}, {120, 120}}},
    // The closed chain's first point lies straight on the bottom edge: it
    // stays and becomes an ordinary vertex between two collinear edges.
    {"FirstPointOfClosedChainStaysWhenStraight",
     ar::kRotationSense,
     {{180, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 240}, {180, 240}},
     {{240, 240}, {240, 120}, {120, 120}, {120, 240}, {180, 240}, {240, 240}}},
    // The point just before the closing point is dropped like any other.
    {"PointStraightJustBeforeTheClosingPointIsDropped",
     ar::kRotationSense,
     {{400, 300}, {400, 100}, {100, 100}, {100, 300}, {250, 300}, {400, 300}},
     {{400, 300}, {400, 100}, {100, 100}, {100, 300}, {400, 300}}},
    {"ClockwisePointStraightJustBeforeTheClosingPointIsDropped",
     cr::kRotationSense,
     {{400, 300}, {250, 300}, {100, 300}, {100, 100}, {400, 100}, {400, 200}, {400, 300}},
     {{400, 300}, {100, 300}, {100, 100}, {400, 100}, {400, 300}}},
    // Of the two rightmost vertices the lower one starts the polygon.
    {"LowerOfTwoRightmostVerticesStarts",
     ar::kRotationSense,
     {{120, 120}, {240, 120}, {240, 180}, {360, 180}, {360, 300}, {120, 300}, {120, 120}},
     {{360, 300}, {360, 180}, {240, 180}, {240, 120}, {120, 120}, {120, 300}, {360, 300}}},
    // An open chain that passes its start vertex twice starts from the first
    // of the two: the left turn there keeps the chain's order.
    {"OpenChainThroughItsStartVertexTwiceTakesTheFirst",
     ar::kRotationSense,
     {{100, 300}, {300, 300}, {300, 100}, {200, 100}, {200, 300}, {300, 300}},
     {{100, 300}, {300, 300}, {300, 100}, {200, 100}, {200, 300}, {300, 300}}},
    {"OpenChainEndingAtStartVertexIsReversed",
     ar::kRotationSense,
     {{120, 120}, {240, 120}, {240, 240}},
     {{240, 240}, {240, 120}, {120, 120}}},
    {"OpenChainBeginningAtStartVertexKeepsItsOrder",
     ar::kRotationSense,
     {{360, 300}, {360, 180}, {240, 180}, {240, 120}, {120, 120}},
     {{360, 300}, {360, 180}, {240, 180}, {240, 120}, {120, 120}}},
    {"OpenChainTurningRightAtInnerStartVertexIsReversed",
     ar::kRotationSense,
     {{120, 120}, {240, 120}, {240, 240}, {120, 240}},
     {{120, 240}, {240, 240}, {240, 120}, {120, 120}}},
    {"OpenChainTurningLeftAtInnerStartVertexIsKept",
     ar::kRotationSense,
     {{120, 240}, {240, 240}, {240, 120}, {120, 120}},
     {{120, 240}, {240, 240}, {240, 120}, {120, 120}}},
    // The clockwise program: the decision flips, steps 1 to 3 stay.
    {"ClockwiseSquareGivenClockwiseIsKeptInItsSense", cr::kRotationSense, kSquareClockwise, kSquareFromStartClockwise},
    {"ClockwiseSquareGivenAnticlockwiseIsReversed", cr::kRotationSense, kSquareAnticlockwise,
     kSquareFromStartClockwise},
    {"ClockwiseOpenChainBeginningAtStartVertexIsReversed",
     cr::kRotationSense,
     {{360, 300}, {360, 180}, {240, 180}, {240, 120}, {120, 120}},
     {{120, 120}, {240, 120}, {240, 180}, {360, 180}, {360, 300}}},
    {"ClockwiseOpenChainEndingAtStartVertexKeepsItsOrder",
     cr::kRotationSense,
     {{120, 120}, {240, 120}, {240, 240}},
     {{120, 120}, {240, 120}, {240, 240}}},
    {"ClockwiseOpenChainTurningRightAtInnerStartVertexIsKept",
     cr::kRotationSense,
     {{120, 120}, {240, 120}, {240, 240}, {120, 240}},
     {{120, 120}, {240, 120}, {240, 240}, {120, 240}}},
    {"ClockwiseOpenChainTurningLeftAtInnerStartVertexIsReversed",
     cr::kRotationSense,
     {{120, 240}, {240, 240}, {240, 120}, {120, 120}},
     {{120, 120}, {240, 120}, {240, 240}, {120, 240}}},
    {"ClockwiseTurnBackChainStartingAtItsStartVertexIsReversed",
     cr::kRotationSense,
     {{120, 180}, {120, 60}, {120, 120}},
     {{120, 120}, {120, 60}, {120, 180}}},
};

// The case name becomes the test name.
INSTANTIATE_TEST_SUITE_P(Chains, NormaliseCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

class Normalisation : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::HeadlessReset();
        // The window is opened and the record cleared first, so the record holds only the calls
        // NormalisePolygon makes.
        initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
        kit::ClearCalls();
    }
    // Shared by the fixture's tests; each one reloads it.
    static Tables t;
};
Tables Normalisation::t;

TEST_F(Normalisation, DrawsThePolygonInWhiteFromItsStartVertexAndLeavesWhite)
{
    Load(t, kSquareClockwise);
    int J = 4;
    NormalisePolygon(t.VERTEX, t.WERTEX, t.XYmin, t.XYmax, t.Slope, J, kChainCollected, ar::kRotationSense);

    // Drawing starts with a move to the start vertex before the colour is set, then one lineto per
    // edge back to the start.
    EXPECT_TRUE(rec::AreAll(kit::Calls(), {{"moveto", {240, 240}},
                                           {"setcolor", {WHITE}},
                                           {"lineto", {240, 120}},
                                           {"lineto", {120, 120}},
                                           {"lineto", {120, 240}},
                                           {"lineto", {240, 240}}}));
    // The colour stays WHITE after drawing.
    EXPECT_EQ(kit::CurrentColor(), WHITE);
    EXPECT_EQ(kit::Pixel(240, 180), WHITE);
    EXPECT_EQ(kit::Pixel(180, 120), WHITE);
    // The edges are on the canvas and the inside stays black.
    EXPECT_EQ(kit::Pixel(180, 180), BLACK);
}

TEST_F(Normalisation, RefillsTheEdgeTablesOfThePolygonOnly)
{
    Load(t, kSquareClockwise);
    int J = 4;
    NormalisePolygon(t.VERTEX, t.WERTEX, t.XYmin, t.XYmax, t.Slope, J, kChainCollected, ar::kRotationSense);

    // Vertical edges take Xconst as slope and horizontal ones 0; each edge's XYmin and XYmax are
    // the componentwise minimum and maximum of its two end vertices, e.g. edge 0 from (240, 240)
    // to (240, 120) gives (240, 120) and (240, 240).
    const double slopes[4] = {static_cast<double>(Xconst), 0.0, static_cast<double>(Xconst), 0.0};
    const short mins[4][2] = {{240, 120}, {120, 120}, {120, 120}, {120, 240}};
    const short maxs[4][2] = {{240, 240}, {240, 120}, {120, 240}, {240, 240}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(t.Slope[k], slopes[k]) << "edge " << k;
        EXPECT_EQ(t.XYmin[k][0], mins[k][0]) << "edge " << k;
        EXPECT_EQ(t.XYmin[k][1], mins[k][1]) << "edge " << k;
        EXPECT_EQ(t.XYmax[k][0], maxs[k][0]) << "edge " << k;
        EXPECT_EQ(t.XYmax[k][1], maxs[k][1]) << "edge " << k;
    }
    // Four edges fill entries 0 to 3; entry 4 keeps its mark.
    EXPECT_EQ(t.Slope[4], kUntouchedSlope);
    EXPECT_EQ(t.XYmin[4][0], kUntouched);
}

TEST_F(Normalisation, OnePointChainKeepsItsPointAndDrawsNothing)
{
    // A single point has no edge: nothing is drawn and no edge table is written.
    Load(t, {{300, 200}});
    int J = 0;
    NormalisePolygon(t.VERTEX, t.WERTEX, t.XYmin, t.XYmax, t.Slope, J, kChainCollected, ar::kRotationSense);
    EXPECT_EQ(J, 0);
    EXPECT_EQ(t.VERTEX[0][0], 300);
    EXPECT_EQ(t.VERTEX[0][1], 200);
    EXPECT_TRUE(kit::Calls().empty());
    EXPECT_EQ(t.Slope[0], kUntouchedSlope);
    EXPECT_EQ(t.XYmin[0][0], kUntouched);
}

TEST_F(Normalisation, NegativeIndexOfACollectedChainBecomesZero)
{
    Load(t, {{300, 200}});
    // A negative index of a collected chain is raised to 0 and the chain's first point kept.
    int J = -3;
    NormalisePolygon(t.VERTEX, t.WERTEX, t.XYmin, t.XYmax, t.Slope, J, kChainCollected, ar::kRotationSense);
    EXPECT_EQ(J, 0);
    EXPECT_EQ(t.VERTEX[0][0], 300);
    EXPECT_TRUE(kit::Calls().empty());
}

TEST_F(Normalisation, EmptyFileGivesThePointZeroZero)
{
    // Without a collected chain, the index and any stale WERTEX content are ignored and the
    // polygon is the single point (0, 0).
    for (int count : {0, -5, 3}) {
        Load(t, {{300, 200}});  // a stale point that nothing collected
        int J = count;
        NormalisePolygon(t.VERTEX, t.WERTEX, t.XYmin, t.XYmax, t.Slope, J, kNoChainCollected, ar::kRotationSense);
        EXPECT_EQ(J, 0) << count;
        EXPECT_EQ(t.VERTEX[0][0], 0) << count;
        EXPECT_EQ(t.VERTEX[0][1], 0) << count;
    }
    EXPECT_TRUE(kit::Calls().empty());
    EXPECT_EQ(t.Slope[0], kUntouchedSlope);
}

TEST_F(Normalisation, SingleEdgeIsDrawnAndGetsOneTableEntry)
{
    Load(t, {{100, 100}, {100, 300}});
    int J = 1;
    NormalisePolygon(t.VERTEX, t.WERTEX, t.XYmin, t.XYmax, t.Slope, J, kChainCollected, ar::kRotationSense);
    // Its start vertex (100, 300) is its last point: the chain is reversed.
    EXPECT_EQ(Polygon(t, J), (Points{{100, 300}, {100, 100}}));
    // One vertical edge: slope Xconst in entry 0 only.
    EXPECT_EQ(t.Slope[0], static_cast<double>(Xconst));
    EXPECT_EQ(t.Slope[1], kUntouchedSlope);
    EXPECT_EQ(kit::CallsNamed("lineto").size(), 1u);
}

// A staircase of 700 corners fills the tables to their last entry.
TEST_F(Normalisation, FullTablesStayInBounds)
{
    // kTableSize points, one per table entry.
    const Points chain = Staircase(kTableSize);
    Load(t, chain);
    int J = kLastEntry;
    NormalisePolygon(t.VERTEX, t.WERTEX, t.XYmin, t.XYmax, t.Slope, J, kChainCollected, ar::kRotationSense);
    EXPECT_EQ(J, kLastEntry);
    // The start vertex is the last point: the chain comes out reversed.
    EXPECT_EQ(t.VERTEX[0][0], chain.back().first);
    EXPECT_EQ(t.VERTEX[0][1], chain.back().second);
    EXPECT_EQ(t.VERTEX[kLastEntry][0], 0);
    EXPECT_EQ(t.VERTEX[kLastEntry][1], 0);
    // A polygon with last index kLastEntry has edges 0 to kLastEntry - 1, so Slope is written up
    // to that edge and the final entry keeps its mark.
    EXPECT_NE(t.Slope[kLastEntry - 1], kUntouchedSlope);
    EXPECT_EQ(t.Slope[kLastEntry], kUntouchedSlope);
}

TEST_F(Normalisation, IndexBeyondTheTablesIsCutToTheLastEntry)
{
    Load(t, Staircase(kTableSize));
    // An index past the tables is cut to kLastEntry, and the value given is reported on stderr.
    int J = 5000;
    testing::internal::CaptureStderr();
    NormalisePolygon(t.VERTEX, t.WERTEX, t.XYmin, t.XYmax, t.Slope, J, kChainCollected, ar::kRotationSense);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(J, kLastEntry);
    EXPECT_NE(err.find("5000"), std::string::npos);
}

}  // namespace
