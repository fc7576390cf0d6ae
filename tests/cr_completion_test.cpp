// The clockwise program's tooth repair and circuit completion: the reversal,
// the merge, the tooth pass, the offset re-trace and the straight-through
// pass, step by step and from the raw circuit of a real polygon.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clockwise/CircuitCompletionCR.h"
#include "clockwise/SettingsCR.h"
#include "clockwise/ToothMeasure.h"
#include "common/CircuitBuild.h"
#include "common/Normalisation.h"
#include "common/OffsetPolygon.h"
#include "common/OffsetWalk.h"
#include "common/Tables.h"
#include "kit/headless.h"
#include "tests/support/CircuitTables.h"

namespace {

using circuittest::Circuit;
using circuittest::Polygon;
using circuittest::Pt;
using circuittest::Show;

using Points = std::vector<std::pair<short, short>>;

// The clockwise road builds its offset polygon 12 pixels outside and does not draw it.
constexpr bool kNotDrawn = false;
constexpr bool kChainCollected = true;

// Every table of the phase in its own poisoned 700-entry block.
struct Road {
    Polygon VERTEX, VERTEX0, H, WERTEX, XYmin, XYmax;
    std::unique_ptr<double[]> Slope{new double[kTableSize]};
    Circuit z;  // Z, C, I
    Circuit u;  // U, E, K
    int J = -1, W = -1, WW = -1;

    Road()
    {
        for (int k = 0; k < kTableSize; ++k)
            Slope[k] = -4242.0;
    }

    // The polygon as the clockwise road leaves it, with its outer offset
    // polygon and its raw circuit.
    void Build(const Points& chain)
    {
        WERTEX.Set(chain);
        J = static_cast<int>(chain.size()) - 1;
        NormalisePolygon(VERTEX.P.get(), WERTEX.P.get(), XYmin.P.get(), XYmax.P.get(), Slope.get(), J, kChainCollected,
                         kSenseClockwise);
        OffsetPolygon(VERTEX.P.get(), Slope.get(), VERTEX0.P.get(), H.P.get(), J, cr::kOffset, kNotDrawn);
        BuildRawCircuit(VERTEX.P.get(), VERTEX0.P.get(), H.P.get(), z.Z.get(), z.C.get(), z.I.get(), J, W,
                        cr::kCircuit);
    }

    void Complete()
    {
        cr::RepairAndCompleteCircuit(VERTEX.P.get(), VERTEX0.P.get(), H.P.get(), z.Z.get(), z.C.get(), z.I.get(),
                                     u.Z.get(), u.C.get(), u.I.get(), J, W, WW);
    }

    void StepsOneAndTwo()
    {
        cr::ReverseCircuitAndOffsetPolygon(VERTEX0.P.get(), H.P.get(), z.Z.get(), z.C.get(), z.I.get(), u.C.get(),
                                           u.I.get(), J, W);
        cr::MergeStraightPoints(z.Z.get(), z.C.get(), z.I.get(), u.Z.get(), u.C.get(), u.I.get(), W, WW);
    }
    void StepThree()
    {
        W = cr::ToothPass(VERTEX.P.get(), VERTEX0.P.get(), z.Z.get(), z.C.get(), z.I.get(), u.Z.get(), u.C.get(),
                          u.I.get(), J, W);
    }
    void StepFour()
    {
        W = cr::OffsetRetracePass(u.Z.get(), u.C.get(), u.I.get(), W, VERTEX0.P.get(), J, z.Z.get(), z.C.get(),
                                  z.I.get());
    }
    void StepFive()
    {
        W = cr::StraightThroughPass(z.Z.get(), z.C.get(), z.I.get(), W, u.Z.get(), u.C.get(), u.I.get());
    }

    // Points and tags of the final circuit (its indices mean nothing).
    std::string Final() const
    {
        std::string s;
        for (int k = 0; k <= W; ++k)
            s += "(" + std::to_string(u.Z[k][0]) + "," + std::to_string(u.Z[k][1]) + ")" + u.C[k] + " ";
        return s;
    }
};

std::string Spots(const std::vector<Pt>& pts)
{
    std::string s;
    for (const Pt& p : pts)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")" + p.tag + " ";
    return s;
}

class CrCompletion : public ::testing::Test {
protected:
    void SetUp() override { kit::HeadlessReset(); }
};

// --- the three polygons of the worked cases ----------------------------------

const Points kEqualTooth = {{456, 500}, {420, 500}, {420, 488}, {408, 488}, {408, 476}, {396, 476}, {396, 488},
                            {384, 488}, {384, 500}, {300, 500}, {300, 380}, {456, 380}, {456, 500}};
const std::vector<Pt> kEqualToothMerged = {{456, 500, 'b', 0},  {456, 380, 'b', 1}, {300, 380, 'b', 2},
                                           {300, 500, 'b', 3},  {384, 500, 'b', 4}, {396, 488, 'c', 8},
                                           {420, 500, 'b', 11}, {456, 500, 'b', 12}};

const Points kShorterBack = {{444, 500}, {360, 500}, {360, 476}, {348, 476}, {348, 500}, {300, 500},
                             {300, 464}, {336, 464}, {336, 452}, {300, 452}, {300, 392}, {348, 392},
                             {348, 380}, {360, 380}, {360, 392}, {396, 392}, {396, 404}, {408, 404},
                             {408, 392}, {432, 392}, {432, 380}, {444, 380}, {444, 500}};

const Points kRetracedCorner = {{432, 464}, {396, 464}, {396, 500}, {300, 500}, {300, 368}, {348, 368},
                                {348, 332}, {360, 332}, {360, 368}, {396, 368}, {396, 392}, {384, 392},
                                {384, 404}, {396, 404}, {396, 452}, {432, 452}, {432, 464}};

TEST_F(CrCompletion, EqualLengthsKeepTheTooth)
{
    Road road;
    road.Build(kEqualTooth);
    ASSERT_EQ(road.J, 12);
    road.StepsOneAndTwo();
    EXPECT_EQ(Show(road.z.Get(road.W)), Show(kEqualToothMerged));
    road.StepThree();
    road.StepFour();
    road.StepFive();
    EXPECT_EQ(road.Final(), Spots(kEqualToothMerged));
}

TEST_F(CrCompletion, TheShorterPositionMovesTheTooth)
{
    Road road;
    road.Build(kShorterBack);
    ASSERT_EQ(road.J, 22);
    road.StepsOneAndTwo();
    const std::vector<Pt> begins = {
        {444, 500, 'b', 0}, {444, 380, 'b', 1}, {432, 380, 'b', 2}, {408, 392, 'c', 6}, {360, 380, 'b', 9}};
    EXPECT_EQ(Show(road.z.Get(4)), Show(begins));
    road.StepThree();
    // The tooth moved in the circuit tables too.
    EXPECT_EQ(
        Show(road.z.Get(4)),
        Show({{444, 500, 'b', 0}, {444, 380, 'b', 1}, {432, 380, 'b', 2}, {396, 392, 'c', 5}, {360, 380, 'b', 9}}));
    road.StepFour();
    road.StepFive();
    EXPECT_NE(road.Final().find("(432,380)b (396,392)c (360,380)b "), std::string::npos) << road.Final();
}

TEST_F(CrCompletion, ARightTurnAtABorderPointIsRetraced)
{
    Road road;
    road.Build(kRetracedCorner);
    ASSERT_EQ(road.J, 16);
    road.StepsOneAndTwo();
    road.StepThree();
    const std::string afterThree = Show(road.u.Get(road.W));
    EXPECT_NE(afterThree.find("(408,440)r2 (396,404)b3 (396,368)f7 "), std::string::npos) << afterThree;
    road.StepFour();
    const std::string afterFour = Show(road.z.Get(road.W));
    EXPECT_NE(afterFour.find("(408,440)r2 (396,404)r5 (396,368)f7 "), std::string::npos) << afterFour;
}

TEST_F(CrCompletion, TheWholePhaseGivesWhatTheStepsGive)
{
    for (const Points* poly : {&kEqualTooth, &kShorterBack, &kRetracedCorner}) {
        Road stepwise, whole;
        stepwise.Build(*poly);
        whole.Build(*poly);
        stepwise.StepsOneAndTwo();
        stepwise.StepThree();
        stepwise.StepFour();
        stepwise.StepFive();
        whole.Complete();
        EXPECT_EQ(whole.W, stepwise.W);
        EXPECT_EQ(whole.Final(), stepwise.Final());
    }
}

// --- unchanged circuits -------------------------------------------------------

// Clockwise polygons whose circuits, after the reversal and the merge, have no
// 'c' point and turn right at no 'b' point.
const Points kRectangle = {{240, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 240}};
const Points kNotch = {{360, 300}, {120, 300}, {120, 120}, {240, 120}, {240, 180},
                       {252, 180}, {252, 120}, {360, 120}, {360, 300}};

TEST_F(CrCompletion, WithoutToothCornersOrRightTurnsAtBorderPointsStepsThreeToFiveChangeNothing)
{
    struct Row {
        const char* what;
        const Points* polygon;
        std::vector<Pt> merged;  // the circuit after step 2
    };
    const Row rows[] = {
        {"rectangle: left turns only once reversed",
         &kRectangle,
         {{240, 240, 'b', 0}, {240, 120, 'b', 1}, {120, 120, 'b', 2}, {120, 240, 'b', 3}, {240, 240, 'b', 4}}},
        {"notch crossed at an 'f' point, which turns right but is no border point",
         &kNotch,
         {{360, 300, 'b', 0},
          {360, 120, 'b', 1},
          {252, 120, 'b', 2},
          {240, 168, 'f', 3},
          {240, 120, 'b', 5},
          {120, 120, 'b', 6},
          {120, 300, 'b', 7},
          {360, 300, 'b', 8}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Road road;
        road.Build(*row.polygon);
        road.StepsOneAndTwo();
        ASSERT_EQ(Show(road.z.Get(road.W)), Show(row.merged));
        road.StepThree();
        EXPECT_EQ(Show(road.u.Get(road.W)), Show(row.merged));
        road.StepFour();
        EXPECT_EQ(Show(road.z.Get(road.W)), Show(row.merged));
        road.StepFive();
        EXPECT_EQ(road.Final(), Spots(row.merged));
    }
}

// --- steps 1 and 2 ------------------------------------------------------------

TEST_F(CrCompletion, ReversalTurnsCircuitAndOffsetPolygonButNotThePolygon)
{
    Road road;
    road.Build(kNotch);
    ASSERT_EQ(road.J, 8);
    const std::vector<Pt> raw = road.z.Get(road.W);
    const int rawW = road.W;
    cr::ReverseCircuitAndOffsetPolygon(road.VERTEX0.P.get(), road.H.P.get(), road.z.Z.get(), road.z.C.get(),
                                       road.z.I.get(), road.u.C.get(), road.u.I.get(), road.J, road.W);
    EXPECT_EQ(road.W, rawW);
    // Point, tag reversed; an index n becomes J - n; -1 would stay -1.
    for (int k = 0; k <= rawW; ++k) {
        SCOPED_TRACE(k);
        const Pt& from = raw[rawW - k];
        EXPECT_EQ(road.z.Z[k][0], from.x);
        EXPECT_EQ(road.z.Z[k][1], from.y);
        EXPECT_EQ(road.z.C[k], from.tag);
        EXPECT_EQ(road.z.I[k], from.index == -1 ? -1 : road.J - from.index);
    }
    // The offset polygon reversed, the polygon as it was.
    EXPECT_EQ(road.VERTEX0.P[0][0], 372);
    EXPECT_EQ(road.VERTEX0.P[0][1], 312);
    EXPECT_EQ(road.VERTEX0.P[1][0], 372);
    EXPECT_EQ(road.VERTEX0.P[1][1], 108);
    EXPECT_EQ(road.VERTEX0.P[3][0], 240);
    EXPECT_EQ(road.VERTEX0.P[3][1], 168);
    EXPECT_EQ(road.VERTEX.P[1][0], 120);
    EXPECT_EQ(road.VERTEX.P[1][1], 300);
}

TEST_F(CrCompletion, IndexMinusOneStaysMinusOneThroughTheReversal)
{
    Road road;
    road.J = 6;
    road.z.Set({{10, 10, 'b', 0}, {20, 20, 'r', -1}, {30, 30, 'c', 4}});
    road.W = 2;
    cr::ReverseCircuitAndOffsetPolygon(road.VERTEX0.P.get(), road.H.P.get(), road.z.Z.get(), road.z.C.get(),
                                       road.z.I.get(), road.u.C.get(), road.u.I.get(), road.J, road.W);
    EXPECT_EQ(Show(road.z.Get(2)), Show({{30, 30, 'c', 2}, {20, 20, 'r', -1}, {10, 10, 'b', 6}}));
}

TEST_F(CrCompletion, EmptyInputRoadReadsOnlyTheWrittenEntry)
{
    // J = 0 and W = 0: the reversal and the merge see entry 0 alone, nothing
    // else happens.
    Road road;
    road.J = 0;
    road.W = 0;
    road.z.Set({{252, 252, 'b', 0}});
    road.VERTEX0.Set({{252, 252}});
    road.Complete();
    EXPECT_EQ(road.W, 0);
    EXPECT_EQ(road.WW, 0);
    EXPECT_EQ(Show(road.u.Get(0)), Show({{252, 252, 'b', 0}}));
    EXPECT_EQ(Show(road.z.Get(0)), Show({{252, 252, 'b', 0}}));
    EXPECT_EQ(road.u.Z[1][0], circuittest::kPoison);
    EXPECT_EQ(road.u.C[1], '?');
    EXPECT_EQ(road.VERTEX0.P[0][0], 252);
    EXPECT_EQ(road.VERTEX0.P[1][0], circuittest::kPoison);
}

TEST_F(CrCompletion, OnlyTheReversalAndTheMergeRunForAnEmptyPolygon)
{
    // A straight run merges in step 2; with J = 0 no tooth pass and no
    // re-trace follow, so U holds the merge's working copy.
    Road road;
    road.J = 0;
    road.z.Set({{0, 0, 'b', 0}, {0, 24, 'r', 0}, {0, 12, 'r', 0}, {0, 0, 'c', 0}, {24, 0, 'b', 0}});
    road.W = 4;
    road.Complete();
    EXPECT_EQ(road.WW, 3);
    EXPECT_EQ(road.W, 3);
    EXPECT_EQ(Show(road.z.Get(3)), Show({{24, 0, 'b', 0}, {0, 0, 'c', 0}, {0, 24, 'r', 0}, {0, 0, 'b', 0}}));
    EXPECT_EQ(Show(road.u.Get(3)), Show(road.z.Get(3)));
}

// --- the tooth pass on hand-made tables ---------------------------------------

// A point table with one more addressable entry on either side: entry -1 and
// entry 700 hold what a read outside the table would find, so that a missing
// guard shows as a changed result.
struct PaddedPoints {
    std::unique_ptr<short[][2]> block{new short[kTableSize + 2][2]};
    short (*P)[2] = block.get() + 1;
    PaddedPoints()
    {
        for (int k = 0; k < kTableSize + 2; ++k)
            block[k][0] = block[k][1] = circuittest::kPoison;
    }
    void Set(int from, const Points& pts)
    {
        for (size_t n = 0; n < pts.size(); ++n) {
            P[from + static_cast<int>(n)][0] = pts[n].first;
            P[from + static_cast<int>(n)][1] = pts[n].second;
        }
    }
};

// Step 3 alone. The offset polygon (J = 4) bends right at every vertex but
// VERTEX0[2] = (100, 60), where it bends left. The tooth point (100, 60) 'c' 2
// lies 12 pixels left of VERTEX[J - 1 - 2] = (112, 60). From (0, 100) to
// (100, 200) the piece through VERTEX0[2] measures about 365.74, the piece
// through VERTEX0[1] = (50, 0), which backs up over (100, 60), about 365.03.
struct Pass {
    PaddedPoints VERTEX, VERTEX0;
    Circuit z, u;
    int J = 4, W = 3;
    Pass()
    {
        VERTEX.Set(1, {{112, 60}});
        VERTEX0.Set(0, {{0, 100}, {50, 0}, {100, 60}, {150, 100}, {100, 200}});
        z.Set({{0, 0, 'b', 0}, {0, 100, 'r', 0}, {100, 60, 'c', 2}, {100, 200, 'b', 4}});
    }
    std::string Run()
    {
        W = cr::ToothPass(VERTEX.P, VERTEX0.P, z.Z.get(), z.C.get(), z.I.get(), u.Z.get(), u.C.get(), u.I.get(), J, W);
        return Show(u.Get(W));
    }
};

const std::string kMovedTooth =
    Show({{0, 0, 'b', 0}, {0, 100, 'r', 0}, {50, 0, 'c', 1}, {150, 100, 'r', 3}, {100, 200, 'b', 4}});
const std::string kToothStays = Show(
    {{0, 0, 'b', 0}, {0, 100, 'r', 0}, {50, 0, 'r', 1}, {100, 60, 'c', 2}, {150, 100, 'r', 3}, {100, 200, 'b', 4}});

TEST_F(CrCompletion, ToothPassMovesTheToothOnlyToAStrictlyShorterPiece)
{
    Pass moved;
    EXPECT_EQ(moved.Run(), kMovedTooth);
    // The move is made in the circuit tables too.
    EXPECT_EQ(Show(moved.z.Get(2)), Show({{0, 0, 'b', 0}, {0, 100, 'r', 0}, {50, 0, 'c', 1}}));

    // Both segments at the tooth are rebuilt along the offset polygon when it
    // stays: (50, 0) comes in before it, (150, 100) after it.
    struct Row {
        const char* what;
        Points vertex1;
    };
    const Row rows[] = {
        {"two grid steps from its polygon vertex", {{124, 60}}},
        {"diagonal to its polygon vertex", {{112, 72}}},
        {"one grid step from another vertex than its own", {{0, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Pass p;
        p.VERTEX.Set(1, row.vertex1);
        EXPECT_EQ(p.Run(), kToothStays);
    }
}

TEST_F(CrCompletion, ToothMovedOntoTheOffsetVertexOfThePointBefore)
{
    // The point before names VERTEX0[1], the tooth's position one back: the
    // rebuilt segment is offered nothing and ends at VERTEX0[1] tagged 'r'
    // (here a repeat of the point before); the next segment is rebuilt from
    // there. The straight-through pass then merges the repeat.
    Pass p;
    p.z.Set({{0, 0, 'b', 0}, {50, 0, 'r', 1}});
    EXPECT_EQ(p.Run(),
              Show({{0, 0, 'b', 0}, {50, 0, 'r', 1}, {50, 0, 'r', 1}, {150, 100, 'r', 3}, {100, 200, 'b', 4}}));
    EXPECT_EQ(Show(p.z.Get(2)), Show({{0, 0, 'b', 0}, {50, 0, 'r', 1}, {50, 0, 'c', 1}}));

    const int last =
        cr::StraightThroughPass(p.u.Z.get(), p.u.C.get(), p.u.I.get(), p.W, p.z.Z.get(), p.z.C.get(), p.z.I.get());
    std::vector<Pt> merged = p.z.Get(last);
    EXPECT_EQ(Spots(merged), "(0,0)b (50,0)r (150,100)r (100,200)b ");
}

TEST_F(CrCompletion, SegmentsAtAToothPointTaggedFAreCopied)
{
    Pass p;
    p.z.C[2] = 'f';
    EXPECT_EQ(p.Run(), Show({{0, 0, 'b', 0}, {0, 100, 'r', 0}, {100, 60, 'f', 2}, {100, 200, 'b', 4}}));
}

TEST_F(CrCompletion, ToothPassGuards)
{
    // Each row gives the tooth pass an index that names no written entry.
    // What a read there would find is set up so that it would change the
    // result (move the tooth, or add points); the guard keeps the point as
    // it stands instead.
    struct Row {
        const char* what;
        void (*setUp)(Pass&);
        std::string expected;
    };
    const Row rows[] = {
        {"the tooth is the circuit's last point: the point after it is not read", [](Pass& p) { p.W = 2; },
         Show({{0, 0, 'b', 0}, {0, 100, 'r', 0}, {50, 0, 'r', 1}, {100, 60, 'c', 2}})},
        {"start index -1: neither measured nor rebuilt from VERTEX0[-1]",
         [](Pass& p) {
             p.z.I[1] = -1;
             p.VERTEX0.Set(-1, {{0, 100}});
         },
         Show({{0, 0, 'b', 0}, {0, 100, 'r', -1}, {100, 60, 'c', 2}, {150, 100, 'r', 3}, {100, 200, 'b', 4}})},
        {"start index -1 on a 'c' point that fails the tooth test: copied as it stands",
         [](Pass& p) {
             p.z.I[1] = -1;
             p.VERTEX.Set(1, {{500, 500}});
             p.VERTEX0.Set(-1, {{-50, 50}});
         },
         Show({{0, 0, 'b', 0}, {0, 100, 'r', -1}, {100, 60, 'c', 2}, {150, 100, 'r', 3}, {100, 200, 'b', 4}})},
        {"end index past the offset polygon (VERTEX0[3] and [4] still hold points): copied as it stands",
         [](Pass& p) {
             p.J = 2;
             p.z.I[2] = 4;
         },
         Show({{0, 0, 'b', 0}, {0, 100, 'r', 0}, {100, 60, 'c', 4}, {100, 200, 'b', 4}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Pass p;
        row.setUp(p);
        EXPECT_EQ(p.Run(), row.expected);
    }
}

TEST_F(CrCompletion, ToothIndexJLooksForNoVertexBeforeThePolygon)
{
    // The tooth (100, 60) has index J = 4, the position one back (50, 0)
    // index 3; the piece through (50, 0) is the shorter one (it backs up over
    // (100, 60) on its way to (150, 100)). VERTEX[J - 1 - J] would be
    // VERTEX[-1], which lies 12 pixels from the tooth: read, it would move it.
    const Points offset = {{-1, -1}, {-2, -2}, {0, 100}, {50, 0}, {100, 60}};
    const std::vector<Pt> circuit = {{0, 0, 'b', 0}, {0, 100, 'r', 2}, {100, 60, 'c', 4}, {150, 100, 'b', 5}};
    Pass p;
    p.VERTEX0.Set(0, offset);
    p.z.Set(circuit);
    p.VERTEX.Set(-1, {{112, 60}});
    EXPECT_FALSE(cr::ToothBesideVertex(p.VERTEX.P, p.z.Z.get(), p.z.C.get(), p.z.I.get(), 2, p.J));
    EXPECT_EQ(p.Run(),
              Show({{0, 0, 'b', 0}, {0, 100, 'r', 2}, {50, 0, 'r', 3}, {100, 60, 'c', 4}, {150, 100, 'b', 5}}));

    // The same circuit with J = 5 and the vertex where the tooth test then
    // looks (VERTEX[0]): measured, and moved.
    Pass q;
    q.J = 5;
    q.VERTEX0.Set(0, offset);
    q.z.Set(circuit);
    q.VERTEX.Set(0, {{112, 60}});
    EXPECT_TRUE(cr::ToothBesideVertex(q.VERTEX.P, q.z.Z.get(), q.z.C.get(), q.z.I.get(), 2, q.J));
    EXPECT_EQ(q.Run(), Show({{0, 0, 'b', 0}, {0, 100, 'r', 2}, {50, 0, 'c', 3}, {150, 100, 'b', 5}}));
}

TEST_F(CrCompletion, ToothTestNeedsAnOffsetIndexThatNamesAVertex)
{
    struct Row {
        const char* what;
        int index;
        bool passes;
    };
    // VERTEX[J] (J = 4) lies 12 pixels from the point, as does VERTEX[-1].
    const Row rows[] = {
        {"index 3 names VERTEX[0]", 3, true},
        {"index -1 names no vertex (VERTEX[J] is not looked at)", -1, false},
        {"index J would name VERTEX[-1]", 4, false},
        {"index 0 names VERTEX[J - 1]", 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Pass p;
        p.VERTEX.Set(-1, {{112, 60}, {112, 60}, {0, 0}, {0, 0}, {112, 60}, {112, 60}});
        p.z.I[2] = row.index;
        EXPECT_EQ(cr::ToothBesideVertex(p.VERTEX.P, p.z.Z.get(), p.z.C.get(), p.z.I.get(), 2, p.J), row.passes);
    }
}

TEST_F(CrCompletion, IndexZeroIsNotMeasuredOneOffsetVertexBack)
{
    // The tooth stands at VERTEX0[0]: there is no position one back. The
    // table is exact, so a read of VERTEX0[-1] would stop the sanitizer.
    Circuit z({{0, 0, 'b', 0}, {0, 100, 'r', 0}, {100, 60, 'c', 0}, {100, 200, 'b', 2}});
    Circuit u;
    Polygon vertex({{0, 0}, {0, 0}, {0, 0}, {112, 60}, {0, 0}});
    Polygon vertex0({{100, 60}, {150, 100}, {100, 200}, {0, 0}, {0, 0}});
    ASSERT_TRUE(cr::ToothBesideVertex(vertex.P.get(), z.Z.get(), z.C.get(), z.I.get(), 2, 4));
    const int W = cr::ToothPass(vertex.P.get(), vertex0.P.get(), z.Z.get(), z.C.get(), z.I.get(), u.Z.get(), u.C.get(),
                                u.I.get(), 4, 3);
    // The tooth stays. Its first segment, from index 0 to index 0, is offered
    // nothing and ends at VERTEX0[0] tagged 'r'; the second is rebuilt from there.
    EXPECT_EQ(Show(u.Get(W)),
              Show({{0, 0, 'b', 0}, {0, 100, 'r', 0}, {100, 60, 'r', 0}, {150, 100, 'r', 1}, {100, 200, 'b', 2}}));
    EXPECT_EQ(Show(z.Get(2)), Show({{0, 0, 'b', 0}, {0, 100, 'r', 0}, {100, 60, 'c', 0}}));
}

// --- how the repair walks back up ---------------------------------------------

TEST_F(CrCompletion, AReversalEndsTheBackTrackingOfTheRepairWalks)
{
    // A chain that ends in a repeat of (24, 0), and the point (-12, 0), which
    // turns back on the line through (0, 0) and (24, 0). The walks of the
    // tooth pass and the re-trace stop backing up there and keep (24, 0); the
    // tooth measure backs up over the reversal down to its floor.
    // (The passes' own walks keep right turns only, so a reversal cannot come
    // up while they back up; the tooth measure meets it after its restart.)
    struct Row {
        const char* what;
        int backTurns;
        std::string expected;
    };
    const Row rows[] = {
        {"tooth pass and re-trace", cr::kRepairWalkBackTurns, "(0,0)r0 (24,0)r1 (-12,0)b9 "},
        {"tooth measure", cr::kToothPieceBackTurns, "(0,0)r0 (-12,0)b9 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Circuit u({{0, 0, 'r', 0}, {24, 0, 'r', 1}, {24, 0, 'r', 1}});
        CircuitWriting out{u.Z.get(), u.I.get(), u.C.get(), 2, false};
        const WalkRule rule = {.AppendTurn = kRightTurn,
                               .BackTurns = row.backTurns,
                               .StopTags = cr::kRepairWalkStopTags,
                               .MaxBack = kAnyNumberBack};
        const int last = OfferToWalk(out, {-12, 0, 9, 'b'}, rule, 0);
        EXPECT_FALSE(out.Full);
        EXPECT_EQ(Show(u.Get(last)), row.expected);
    }
}

TEST_F(CrCompletion, TheRepairWalksStopAtToothPoints)
{
    // Backing up from the repeat of (24, 12) would pass over the 'c' point
    // (12, 12) (a left turn towards (24, 0)); the repair walks keep it.
    for (const char tag : {'c', 'f'}) {
        SCOPED_TRACE(tag);
        Circuit u({{0, 0, 'r', 0}, {12, 0, 'r', 1}, {12, 12, tag, 2}, {24, 12, 'r', 3}, {24, 12, 'r', 3}});
        CircuitWriting out{u.Z.get(), u.I.get(), u.C.get(), 4, false};
        const WalkRule rule = {.AppendTurn = kRightTurn,
                               .BackTurns = cr::kRepairWalkBackTurns,
                               .StopTags = cr::kRepairWalkStopTags,
                               .MaxBack = kAnyNumberBack};
        const int last = OfferToWalk(out, {36, 0, 9, 'b'}, rule, 0);
        EXPECT_EQ(Show(u.Get(last)), Show({{0, 0, 'r', 0}, {12, 0, 'r', 1}, {12, 12, tag, 2}, {36, 0, 'b', 9}}));
    }
}

// --- capacity -------------------------------------------------------------------

// An offset polygon of 700 vertices that turns right at every one: a square
// spiral, 2 pixels further out on every second side.
Points RightTurningSpiral()
{
    Points pts;
    int x = 900, y = 500;
    const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};  // east, south, west, north
    for (int k = 0; k < kTableSize; ++k) {
        pts.emplace_back(static_cast<short>(x), static_cast<short>(y));
        const int length = 2 * (k / 2 + 1);
        x += dx[k % 4] * length;
        y += dy[k % 4] * length;
    }
    return pts;
}

TEST_F(CrCompletion, ACircuitThatWouldOutgrowTheTablesIsCutAtTheLastEntry)
{
    // One 'c' point at the spiral's far end: its segment, rebuilt along the
    // whole spiral, keeps every vertex and would need entry 700.
    const Points spiral = RightTurningSpiral();
    Polygon vertex, vertex0(spiral);
    Circuit z({{0, 0, 'b', 0},
               {spiral[0].first, spiral[0].second, 'r', 0},
               {spiral[699].first, spiral[699].second, 'c', 699}});
    Circuit u;
    testing::internal::CaptureStderr();
    int W = cr::ToothPass(vertex.P.get(), vertex0.P.get(), z.Z.get(), z.C.get(), z.I.get(), u.Z.get(), u.C.get(),
                          u.I.get(), kLastEntry, 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(W, kLastEntry);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Entry 699 holds the last vertex that fitted; the 'c' point did not.
    EXPECT_EQ(u.Z[699][0], spiral[698].first);
    EXPECT_EQ(u.Z[699][1], spiral[698].second);
    EXPECT_EQ(u.I[699], 698);

    // The re-trace and the straight-through pass keep the cut circuit whole.
    testing::internal::CaptureStderr();
    W = cr::OffsetRetracePass(u.Z.get(), u.C.get(), u.I.get(), W, vertex0.P.get(), kLastEntry, z.Z.get(), z.C.get(),
                              z.I.get());
    EXPECT_EQ(W, kLastEntry);
    W = cr::StraightThroughPass(z.Z.get(), z.C.get(), z.I.get(), W, u.Z.get(), u.C.get(), u.I.get());
    EXPECT_EQ(W, kLastEntry);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(CrCompletion, LastIndicesPastTheTablesAreCutWithOneLine)
{
    Road road;
    road.Build(kRectangle);
    testing::internal::CaptureStderr();
    road.W = 5000;
    road.J = 4;
    road.Complete();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_GE(road.W, 0);
    EXPECT_LE(road.W, kLastEntry);
}

TEST_F(CrCompletion, ACornerAfterAPointWithoutIndexIsNotRetraced)
{
    // The circuit turns right at the border point (200, 200), but the point
    // before it names no offset vertex (-1): the corner stays. VERTEX0[-1]
    // holds a point, so a re-trace from it would show.
    PaddedPoints vertex0;
    vertex0.Set(-1, {{212, 188}, {150, 150}, {120, 212}, {100, 212}});
    Circuit u({{300, 100, 'r', 4}, {200, 100, 'r', -1}, {200, 200, 'b', 6}, {100, 200, 'r', 3}});
    Circuit z;
    const int last =
        cr::OffsetRetracePass(u.Z.get(), u.C.get(), u.I.get(), 3, vertex0.P, 8, z.Z.get(), z.C.get(), z.I.get());
    EXPECT_EQ(Show(z.Get(last)), Show(u.Get(3)));

    // The same corner after a point that names VERTEX0[0] is re-traced.
    u.I[1] = 0;
    vertex0.Set(0, {{212, 188}});
    const int retraced =
        cr::OffsetRetracePass(u.Z.get(), u.C.get(), u.I.get(), 3, vertex0.P, 8, z.Z.get(), z.C.get(), z.I.get());
    EXPECT_NE(Show(z.Get(retraced)), Show(u.Get(3)));
}

}  // namespace
