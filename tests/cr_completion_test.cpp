// The clockwise program's tooth repair and circuit completion: the reversal,
// the merge, the tooth pass, the offset re-trace and the straight-through
// pass, step by step and from the raw circuit of a real polygon.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "clockwise/CircuitCompletionCR.h"
#include "common/CircuitBuild.h"
#include "common/Normalisation.h"
#include "common/OffsetPolygon.h"
#include "common/Tables.h"
#include "kit/headless.h"
#include "support/CircuitTables.h"

namespace {

using circuittest::Circuit;
using circuittest::Polygon;
using circuittest::Pt;
using circuittest::Show;

using Points = std::vector<std::pair<short, short>>;

// The clockwise road builds its offset polygon 12 pixels outside and does not draw it.
constexpr int kOuterOffset = 12;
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
        NormalisePolygon(VERTEX.P.get(), WERTEX.P.get(), XYmin.P.get(), XYmax.P.get(), Slope.get(), J,
                         kChainCollected, kSenseClockwise);
        OffsetPolygon(VERTEX.P.get(), Slope.get(), VERTEX0.P.get(), H.P.get(), J, kOuterOffset, kNotDrawn);
        BuildRawCircuit(VERTEX.P.get(), VERTEX0.P.get(), H.P.get(), z.Z.get(), z.C.get(), z.I.get(), J, W,
                        kSeedOnVertex);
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
const std::vector<Pt> kEqualToothMerged = {{456, 500, 'b', 0}, {456, 380, 'b', 1}, {300, 380, 'b', 2},
                                           {300, 500, 'b', 3}, {384, 500, 'b', 4}, {396, 488, 'c', 8},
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
    EXPECT_EQ(Show(road.z.Get(4)), Show({{444, 500, 'b', 0}, {444, 380, 'b', 1}, {432, 380, 'b', 2},
                                          {396, 392, 'c', 5}, {360, 380, 'b', 9}}));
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

}  // namespace
