// Overlap highlighting of a circuit and the cross marker.
#include "common/Overlaps.h"
#include "common/Tables.h"
#include "kit/bgikit.h"
#include "kit/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pt = std::pair<int, int>;
using Segment = std::pair<Pt, Pt>;

// Builds EdgeSharing's input: U holds the points and is zero past them, W is the last point's
// index, and every XYmin, XYmax and Slope entry starts at 555 so a test can see which entries
// EdgeSharing wrote.
struct Circuit {
    short U[700][2] = {};
    short XYmin[700][2];
    short XYmax[700][2];
    double Slope[700];
    int W = 0;

    explicit Circuit(const std::vector<Pt>& points)
    {
        for (size_t k = 0; k < points.size(); ++k) {
            U[k][0] = static_cast<short>(points[k].first);
            U[k][1] = static_cast<short>(points[k].second);
        }
        // For one point W = 0; for the four-point circuit W = 3.
        W = static_cast<int>(points.size()) - 1;
        for (int k = 0; k < 700; ++k) {
            XYmin[k][0] = XYmin[k][1] = XYmax[k][0] = XYmax[k][1] = 555;
            Slope[k] = 555.0;
        }
    }
};

// The yellow stretches drawn, read back from the recorded calls: each is a
// setcolor(YELLOW), moveto, lineto, setcolor(WHITE).
std::vector<Segment> YellowStretches()
{
    std::vector<Segment> out;
    const auto& calls = kit::Calls();
    // The bound n + 3 < size keeps the three following calls in range, so a YELLOW setcolor among
    // the last three calls is not read.
    for (size_t n = 0; n + 3 < calls.size(); ++n) {
        if (calls[n].op != "setcolor" || calls[n].args[0] != YELLOW)
            continue;
        // A YELLOW setcolor followed by anything else fails the test, but the stretch is still
        // collected from calls n + 1 and n + 2.
        EXPECT_EQ(calls[n + 1].op, "moveto");
        EXPECT_EQ(calls[n + 2].op, "lineto");
        EXPECT_EQ(calls[n + 3].op, "setcolor");
        EXPECT_EQ(calls[n + 3].args[0], WHITE);
        out.push_back({{calls[n + 1].args[0], calls[n + 1].args[1]}, {calls[n + 2].args[0], calls[n + 2].args[1]}});
    }
    return out;
}

class OverlapsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::HeadlessReset();
        initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
        // Sets a colour and position that no other step uses, so the tests can see whether
        // EdgeSharing left them or changed them; these calls are cleared from the record
        // afterwards.
        setcolor(LIGHTBLUE);
        moveto(7, 9);
        kit::ClearCalls();
    }

    std::vector<Segment> Run(Circuit& c)
    {
        EdgeSharing(c.U, c.XYmin, c.XYmax, c.Slope, c.W, Xconst);
        for (const kit::Call& call : kit::Calls()) {
            // EdgeSharing may only set colours, move and draw lines; any other call, setlinestyle
            // included, fails the test.
            EXPECT_NE(call.op, "setlinestyle") << "the caller's pen width is kept";
            EXPECT_TRUE(call.op == "setcolor" || call.op == "moveto" || call.op == "lineto") << call.op;
        }
        return YellowStretches();
    }
};

TEST_F(OverlapsTest, TablesFollowTheCircuitAndEntriesPastItKeepTheirValues)
{
    // Edge k runs from U[k] to U[k+1]. Edge 0, (0,100)->(50,100), is horizontal, so x spans 0..50
    // with slope 0; edge 1, (50,100)->(50,40), is vertical, spans y 40..100 and gets the Slope
    // value 123456789.0; edge 2, (50,40)->(80,10), has slope (10 - 40) / (80 - 50) = -1.
    Circuit c({{0, 100}, {50, 100}, {50, 40}, {80, 10}});
    Run(c);
    EXPECT_EQ(c.XYmin[0][0], 0);
    EXPECT_EQ(c.XYmax[0][0], 50);
    EXPECT_EQ(c.Slope[0], 0.0);
    EXPECT_EQ(c.XYmin[1][1], 40);
    EXPECT_EQ(c.XYmax[1][1], 100);
    EXPECT_EQ(c.Slope[1], 123456789.0);
    EXPECT_EQ(c.Slope[2], -1.0);
    // Only entries 0 to W - 1 are written; from entry 3 on, the marker stays.
    for (int k = 3; k < 700; ++k) {
        ASSERT_EQ(c.Slope[k], 555.0) << k;
        ASSERT_EQ(c.XYmin[k][0], 555) << k;
    }
}

TEST_F(OverlapsTest, ShortCircuitsDrawNothing)
{
    // With W = 0 there is no edge, so nothing is written; with W = 1, only edge 0 is.
    Circuit none({{10, 10}});
    EXPECT_TRUE(Run(none).empty());
    EXPECT_EQ(none.Slope[0], 555.0);

    Circuit one({{10, 10}, {50, 10}});
    EXPECT_TRUE(Run(one).empty());
    EXPECT_EQ(one.Slope[0], 0.0);
    EXPECT_EQ(one.Slope[1], 555.0) << "only entry 0 changes";

    // Both runs make no call and leave the LIGHTBLUE colour and the position (7,9) set in SetUp.
    EXPECT_TRUE(kit::Calls().empty());
    EXPECT_EQ(kit::CurrentColor(), LIGHTBLUE);
    EXPECT_EQ(kit::CurrentX(), 7);
    EXPECT_EQ(kit::CurrentY(), 9);
}

TEST_F(OverlapsTest, OverlapCases)
{
    // Each case lists its expected stretches in drawing order, each starting from the end with the
    // lower x, or the lower y when vertical. In "pairs in order", edges 1 and 2 share x = 60 from
    // y 200 to 300, and edges 0 and 5 share y = 100 from x 10 to 30; the first pair's later edge,
    // 2, comes before 5, so that pair is drawn first. Edges meeting at a single point give no
    // stretch, but one pixel of common length, 49 to 50, does.
    struct Case {
        const char* what;
        std::vector<Pt> circuit;
        std::vector<Segment> stretches;
    } cases[] = {
        {"straight on: meeting end to end only", {{0, 100}, {50, 100}, {100, 100}, {100, 150}}, {}},
        {"a square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, {}},
        {"horizontal reversal", {{0, 100}, {60, 100}, {40, 100}}, {{{40, 100}, {60, 100}}}},
        {"vertical reversal", {{100, 0}, {100, 50}, {100, 20}}, {{{100, 20}, {100, 50}}}},
        {"one pixel of overlap",
         {{0, 100}, {50, 100}, {50, 150}, {49, 150}, {49, 100}, {200, 100}},
         {{{49, 100}, {50, 100}}}},
        {"horizontals on different y", {{0, 100}, {100, 100}, {100, 102}, {0, 102}}, {}},
        {"verticals on different x", {{100, 0}, {100, 100}, {102, 100}, {102, 0}}, {}},
        {"vertical edges touching at an end", {{100, 0}, {100, 50}, {120, 50}, {120, 80}, {100, 80}, {100, 50}}, {}},
        {"diagonals of equal slope on parallel lines", {{0, 0}, {20, 20}, {5, 0}, {25, 20}}, {}},
        {"diagonals on one line", {{0, 0}, {20, 20}, {40, 20}, {25, 25}, {5, 5}}, {{{5, 5}, {20, 20}}}},
        {"falling diagonals on one line",
         {{0, 100}, {50, 50}, {60, 40}, {20, 80}},
         {{{20, 80}, {50, 50}}, {{50, 50}, {60, 40}}}},
        {"a horizontal edge along a diagonal", {{0, 0}, {40, 40}, {40, 20}, {0, 20}}, {}},
        {"pairs in order of the later edge, then of the earlier one",
         {{0, 100}, {60, 100}, {60, 300}, {60, 200}, {30, 200}, {30, 100}, {10, 100}},
         {{{60, 200}, {60, 300}}, {{10, 100}, {30, 100}}}},
        {"the same stretch shared by several pairs",
         {{0, 100}, {60, 100}, {0, 100}, {60, 100}},
         {{{0, 100}, {60, 100}}, {{0, 100}, {60, 100}}, {{0, 100}, {60, 100}}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Calls are cleared for each case, so each Run reads only that case's stretches.
        kit::ClearCalls();
        Circuit c(k.circuit);
        EXPECT_EQ(Run(c), k.stretches);
        // With no stretch nothing is drawn and SetUp's LIGHTBLUE remains; with stretches, the
        // closing setcolor leaves WHITE and the pen at the end of the last stretch's lineto.
        if (k.stretches.empty()) {
            EXPECT_EQ(kit::CurrentColor(), LIGHTBLUE);
        } else {
            EXPECT_EQ(kit::CurrentColor(), WHITE);
            EXPECT_EQ(kit::CurrentX(), k.stretches.back().second.first);
            EXPECT_EQ(kit::CurrentY(), k.stretches.back().second.second);
            // LIGHTBLUE is set back so that the next case's colour check starts from the same
            // colour.
            setcolor(LIGHTBLUE);
        }
    }
}

TEST_F(OverlapsTest, StretchIsYellowOnTheCanvas)
{
    // Edge 1 runs back from x 300 to 200 over edge 0, so the common stretch is 200..300 on y =
    // 300; (150,300) lies on edge 0 alone and stays BLACK, since EdgeSharing draws only the
    // stretch.
    Circuit c({{100, 300}, {300, 300}, {200, 300}});
    Run(c);
    EXPECT_EQ(kit::Pixel(200, 300), YELLOW);
    EXPECT_EQ(kit::Pixel(250, 300), YELLOW);
    EXPECT_EQ(kit::Pixel(300, 300), YELLOW);
    EXPECT_EQ(kit::Pixel(150, 300), BLACK) << "outside the common stretch";
    EXPECT_EQ(kit::Pixel(250, 301), BLACK);
    // From 200 to 300 inclusive is 101 pixels; the check accepts 100 or 101.
    EXPECT_GE(kit::CountPixels(YELLOW), 100);
    EXPECT_LE(kit::CountPixels(YELLOW), 101);
}

TEST_F(OverlapsTest, FullCircuitOf700PointsIsHandled)
{
    std::vector<Pt> zigzag;
    // Point k lies at x 100 or 124 by parity and at y 100 + (k / 2) * 2. Even edges are therefore
    // horizontal at y = 100 + k, and odd edges are diagonals going down two in y while x drops by
    // 24. Each horizontal has its own y, and all the diagonals are parallel on distinct lines.
    for (int k = 0; k < 700; ++k)
        zigzag.push_back({(k % 2) * 24 + 100, 100 + (k / 2) * 2});
    Circuit c(zigzag);
    EXPECT_TRUE(Run(c).empty()) << "parallel diagonals and horizontals on distinct lines";
    // Edge 698 runs from (100,798) to (124,798): it is horizontal, x starts at 100 and y reaches
    // 100 + 349 * 2 = 798. Edge 697 runs from (124,796) to (100,798), so its slope is 2 / -24.
    EXPECT_EQ(c.Slope[698], 0.0);
    EXPECT_EQ(c.XYmin[698][0], 100);
    EXPECT_EQ(c.XYmax[698][1], 100 + 349 * 2);
    EXPECT_EQ(c.Slope[697], -2.0 / 24.0);
}

TEST(CrossTest, FourArmsFromTheCentre)
{
    kit::HeadlessReset();
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    // The pen width 2 is set before the cross so the test can see that Cross keeps it.
    setlinestyle(0, 1, 2);
    kit::ClearCalls();
    // As the calls below show, Cross moves to the centre and sets its fifth argument as the
    // colour. It draws each arm from the centre outward (left, right, up, then down), returning to
    // the centre between arms, then sets its fourth argument as the colour and returns 0.
    EXPECT_EQ(Cross(100, 200, 6, WHITE, LIGHTMAGENTA), 0);

    std::vector<std::string> ops;
    std::vector<std::vector<long>> args;
    for (const kit::Call& c : kit::Calls()) {
        ops.push_back(c.op);
        args.push_back(c.args);
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"moveto", "setcolor", "lineto", "moveto", "lineto", "moveto", "lineto",
                                             "moveto", "lineto", "moveto", "setcolor"}));
    EXPECT_EQ(args, (std::vector<std::vector<long>>{{100, 200},
                                                    {LIGHTMAGENTA},
                                                    {94, 200},
                                                    {100, 200},
                                                    {106, 200},
                                                    {100, 200},
                                                    {100, 194},
                                                    {100, 200},
                                                    {100, 206},
                                                    {100, 200},
                                                    {WHITE}}));
    EXPECT_EQ(kit::CurrentColor(), WHITE);
    EXPECT_EQ(kit::CurrentX(), 100);
    EXPECT_EQ(kit::CurrentY(), 200);
    EXPECT_EQ(kit::CurrentThickness(), 2) << "the pen width is the caller's";

    // (97,200) is the middle of the left arm, and (100,200) is the centre.
    for (Pt p : {Pt{94, 200}, Pt{106, 200}, Pt{100, 194}, Pt{100, 206}, Pt{100, 200}, Pt{97, 200}})
        EXPECT_EQ(kit::Pixel(p.first, p.second), LIGHTMAGENTA) << p.first << "," << p.second;
    EXPECT_EQ(kit::Pixel(110, 200), BLACK);
    EXPECT_EQ(kit::Pixel(104, 196), BLACK) << "nothing between the arms";

    // Drawing the same cross with BLACK as both colours erases it and leaves BLACK as the current
    // colour.
    Cross(100, 200, 6, BLACK, BLACK);
    EXPECT_EQ(kit::CountPixels(LIGHTMAGENTA), 0) << "the cross drawn again in BLACK erases it";
    EXPECT_EQ(kit::CurrentColor(), BLACK);
}

TEST(CrossTest, ArmEndsDoNotWrapAtTheShortRange)
{
    kit::HeadlessReset();
    // No window is opened here; the centre sits at the limits of short, and arms of 10 reach past
    // them.
    Cross(32767, -32768, 10, WHITE, GREEN);
    const auto lines = kit::CallsNamed("lineto");
    ASSERT_EQ(lines.size(), 4u);
    // lines[1] is the right arm and lines[2] the upper one: 32767 + 10 = 32777 and -32768 - 10 =
    // -32778, ends that lie outside the range of short.
    EXPECT_EQ(lines[1].args, (std::vector<long>{32777, -32768}));
    EXPECT_EQ(lines[2].args, (std::vector<long>{32767, -32778}));
}

}  // namespace
