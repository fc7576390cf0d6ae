// Drawing the input polygon edge by edge, rejecting edges, collecting the
// accepted points and drawing the collected chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anticlockwise/SettingsAR.h"
#include "clockwise/SettingsCR.h"
#include "common/EdgeValidationLoop.h"
#include "tests/support/EdgeTestSupport.h"

using namespace edgetest;

namespace {

// The validation as the anticlockwise road runs it.
void ValidateAR(Polygon& p, short WERTEX[][2], int& J)
{
    ValidateEdges(p.VERTEX, WERTEX, p.XYmin, p.XYmax, p.Slope, p.Ind, J, ar::kEdgeChecks, ar::kValidation);
}

// The validation as the clockwise road runs it.
void ValidateCR(Polygon& p, short WERTEX[][2], int& J)
{
    ValidateEdges(p.VERTEX, WERTEX, p.XYmin, p.XYmax, p.Slope, p.Ind, J, cr::kEdgeChecks, cr::kValidation);
}

class EdgeValidation : public ::testing::Test {
protected:
    void SetUp() override { FreshWindow(); }

    // Runs the validation on `pts` (the anticlockwise program's, or with
    // ValidateCR the clockwise one's); returns the new J.
    int Run(const Points& pts, void (*validate)(Polygon&, short[][2], int&) = ValidateAR)
    {
        p.J = static_cast<int>(pts.size()) - 1;
        for (int k = 0; k <= p.J; ++k) {
            p.VERTEX[k][0] = static_cast<short>(pts[k].first);
            p.VERTEX[k][1] = static_cast<short>(pts[k].second);
        }
        int J = p.J;
        validate(p, WERTEX, J);
        return J;
    }

    Points Collected(int J) const
    {
        Points out;
        for (int k = 0; k <= J; ++k)
            out.push_back({WERTEX[k][0], WERTEX[k][1]});
        return out;
    }

    // Index in the call record of the first call matching `line`, from `from` on.
    static int Find(const std::vector<std::string>& trace, const std::string& line, int from = 0)
    {
        for (int k = from; k < static_cast<int>(trace.size()); ++k)
            if (trace[k] == line)
                return k;
        return -1;
    }

    // The `n` calls of the trace from `from` on (fewer where it ends).
    static std::vector<std::string> Slice(const std::vector<std::string>& trace, int from, std::size_t n)
    {
        if (from < 0 || static_cast<std::size_t>(from) > trace.size())
            return {};
        const std::size_t end = std::min(trace.size(), static_cast<std::size_t>(from) + n);
        return std::vector<std::string>(trace.begin() + from, trace.begin() + static_cast<long>(end));
    }

    Polygon p;
    short WERTEX[kTableSize][2] = {};
};

TEST_F(EdgeValidation, FirstEdgeIsDrawnTwoPixelsAStepAndCollectedWithoutACheck)
{
    EXPECT_EQ(Run({{100, 100}, {100, 110}}), 1);
    std::vector<std::string> expected = {Call("setlinestyle", {0, 1, 1}), Call("moveto", {100, 100}),
                                         Call("setcolor", {WHITE})};
    for (int y = 102; y <= 110; y += 2) {
        expected.push_back(Call("lineto", {100, y}));
        expected.push_back(Call("delay", {18}));
    }
    const std::vector<std::string> chain = {Call("moveto", {100, 100}), Call("setcolor", {LIGHTBLUE}),
                                            Call("lineto", {100, 110})};
    expected.insert(expected.end(), chain.begin(), chain.end());
    EXPECT_EQ(Trace(), expected);
    EXPECT_EQ(Collected(1), (Points{{100, 100}, {100, 110}}));
    EXPECT_EQ(kit::CurrentColor(), LIGHTBLUE);
}

TEST_F(EdgeValidation, HorizontalStepsTakeSeventeenMs)
{
    EXPECT_EQ(Run({{100, 100}, {90, 100}}), 1);
    const auto lines = kit::CallsNamed("lineto");
    ASSERT_EQ(lines.size(), 6u);  // 5 steps and the chain
    EXPECT_EQ(lines[0].args, (std::vector<long>{98, 100}));
    EXPECT_EQ(lines[4].args, (std::vector<long>{90, 100}));
    EXPECT_EQ(kit::Now(), 5 * 17);
}

TEST_F(EdgeValidation, OddLengthEdgeStopsOnItsEndPoint)
{
    EXPECT_EQ(Run({{100, 100}, {100, 105}, {95, 105}}), 2);
    const auto trace = Trace({"lineto"});
    const std::vector<std::string> steps(trace.begin(), trace.begin() + 6);
    EXPECT_EQ(steps, (std::vector<std::string>{Call("lineto", {100, 102}), Call("lineto", {100, 104}),
                                               Call("lineto", {100, 105}), Call("lineto", {98, 105}),
                                               Call("lineto", {96, 105}), Call("lineto", {95, 105})}));
    EXPECT_EQ(Collected(2), (Points{{100, 100}, {100, 105}, {95, 105}}));
}

TEST_F(EdgeValidation, ZeroLengthFirstEdgeIsAcceptedWithoutDrawing)
{
    EXPECT_EQ(Run({{100, 100}, {100, 100}}), 1);
    EXPECT_EQ(kit::CallsNamed("delay").size(), 0u);
}

TEST_F(EdgeValidation, ObliqueEdgeIsSkippedAndTheNextEdgeStartsAtItsEndPoint)
{
    EXPECT_EQ(Run({{100, 100}, {200, 100}, {300, 200}, {300, 300}}), 2);
    EXPECT_EQ(Collected(2), (Points{{100, 100}, {200, 100}, {300, 300}}));
    const auto trace = Trace({"moveto", "lineto"});
    const int start = Find(trace, Call("moveto", {200, 100}));
    ASSERT_GE(start, 0);
    // Nothing drawn for the oblique edge.
    EXPECT_EQ(Slice(trace, start, 3), (std::vector<std::string>{Call("moveto", {200, 100}), Call("moveto", {300, 200}),
                                                                Call("lineto", {300, 202})}));
    // The chain runs straight across the gap.
    const std::vector<std::string> tail(trace.end() - 3, trace.end());
    EXPECT_EQ(tail, (std::vector<std::string>{Call("moveto", {100, 100}), Call("lineto", {200, 100}),
                                              Call("lineto", {300, 300})}));
    EXPECT_EQ(kit::CallsNamed("outtextxy").size(), 0u);
}

// Edge 2 -> 3 crosses edge 0 (a horizontal edge rejected by EdgeIntersection:
// no redraw of the chain); point 4 is dropped with it.
const Points kCrossing = {{100, 100}, {100, 300}, {50, 200}, {150, 200}, {400, 400}, {400, 500}};

TEST_F(EdgeValidation, RejectedEdgeIsErasedAndTheNextPointDropped)
{
    EXPECT_EQ(Run(kCrossing), 2);
    EXPECT_EQ(Collected(2), (Points{{100, 100}, {100, 300}, {400, 500}}));

    // The crossing check's own redraw ends on the rejected edge's start
    // point; then the edge is erased in BLACK 2 pixels a step, and with no
    // redraw drawing goes on from the dropped point 4.
    std::vector<std::string> expected = {Call("lineto", {50, 200}), Call("setcolor", {WHITE}),
                                         Call("setcolor", {BLACK})};
    for (int x = 148; x >= 50; x -= 2) {
        expected.push_back(Call("lineto", {x, 200}));
        expected.push_back(Call("delay", {21}));
    }
    const std::vector<std::string> next = {Call("moveto", {400, 400}), Call("setcolor", {WHITE}),
                                           Call("lineto", {400, 402})};
    expected.insert(expected.end(), next.begin(), next.end());
    const auto trace = Trace();
    const int erase = Find(trace, Call("delay", {21}));
    ASSERT_GE(erase, 4);
    EXPECT_EQ(Slice(trace, erase - 4, expected.size()), expected);
}

TEST_F(EdgeValidation, RejectingTheEdgeIntoTheLastButOnePointDropsTheLastPoint)
{
    const Points pts(kCrossing.begin(), kCrossing.end() - 1);
    EXPECT_EQ(Run(pts), 1);
    EXPECT_EQ(Collected(1), (Points{{100, 100}, {100, 300}}));
    const auto trace = Trace({"moveto"});
    // Only the chain's moveto follows the erase; the dropped edge 3 -> 4 is not drawn.
    EXPECT_EQ(Find(trace, Call("moveto", {150, 200})), -1);
}

// A staircase of 39 accepted edges starting downward, then a vertical edge
// running back up over the last one (rejected by SharedEdge after 40
// collected points), then an edge far off.
Points Staircase()
{
    Points pts = {{100, 100}};
    for (int k = 1; k <= 39; ++k) {
        auto q = pts.back();
        pts.push_back(k % 2 ? std::make_pair(q.first, q.second + 12) : std::make_pair(q.first + 12, q.second));
    }
    pts.push_back({pts.back().first, pts.back().second - 6});
    pts.push_back({1000, 800});
    pts.push_back({1000, 900});
    return pts;
}

TEST_F(EdgeValidation, SharedEdgeRejectionRedrawsTheRecentlyCollectedChain)
{
    const Points pts = Staircase();
    ASSERT_EQ(pts.size(), 43u);
    EXPECT_EQ(Run(pts), 40);
    Points expected(pts.begin(), pts.begin() + 40);
    expected.push_back({1000, 900});
    EXPECT_EQ(Collected(40), expected);

    const auto trace = Trace();
    ASSERT_EQ(kit::CallsNamed("outtextxy").size(), 6u);
    EXPECT_EQ(kit::CallsNamed("outtextxy")[0].text, " You share the edges. This is not allowed. \n");
    // Erase of the 6-pixel edge: 3 steps; then the WHITE redraw of the
    // collected points 10 .. 38 (28 lines), and the next edge leaves the
    // dropped point 41.
    const int x = pts[39].first, y = pts[39].second;  // the rejected edge's start
    std::vector<std::string> calls = {Call("lineto", {x, y - 4}), Call("delay", {21}),
                                      Call("lineto", {x, y - 2}), Call("delay", {21}),
                                      Call("lineto", {x, y}),     Call("delay", {21}),
                                      Call("setcolor", {WHITE}),  Call("moveto", {pts[10].first, pts[10].second})};
    for (int w = 11; w <= 38; ++w)
        calls.push_back(Call("lineto", {pts[w].first, pts[w].second}));
    calls.push_back(Call("moveto", {1000, 800}));
    const int erase = Find(trace, Call("delay", {21}));
    ASSERT_GT(erase, 0);
    EXPECT_EQ(Slice(trace, erase - 1, calls.size()), calls);
}

TEST_F(EdgeValidation, ChainRedrawStartsAtTheFirstPointWhenFewerWereCollected)
{
    // The horizontal edge 3 -> 4 ends inside edge 0: TouchedEdge rejects it,
    // and its verdict goes back 140 collected points with only 4 collected.
    EXPECT_EQ(Run({{100, 100}, {100, 300}, {200, 300}, {200, 200}, {100, 200}}), 3);
    EXPECT_EQ(kit::CallsNamed("outtextxy")[0].text, " The Contact with other edge identified. This is not allowed. \n");
    const auto trace = Trace();
    int k = Find(trace, Call("delay", {21}));
    ASSERT_GT(k, 0);
    while (k < static_cast<int>(trace.size()) && (trace[k] == Call("delay", {21}) || trace[k].rfind("lineto", 0) == 0))
        ++k;
    // After the erase: the redraw from point 0, then the chain.
    EXPECT_EQ(Slice(trace, k, 5), (std::vector<std::string>{Call("setcolor", {WHITE}), Call("moveto", {100, 100}),
                                                            Call("lineto", {100, 300}), Call("lineto", {200, 300}),
                                                            Call("moveto", {100, 100})}));
}

// A staircase P0 .. P_S of S accepted edges, 6 pixels each, starting down
// from (100, 100): edge k-1 -> k is vertical for odd k. P1 = (100, 106),
// P2 = (106, 106), P3 = (106, 112).
Points LongStaircase(int S)
{
    Points pts = {{100, 100}};
    for (int k = 1; k <= S; ++k) {
        auto q = pts.back();
        pts.push_back(k % 2 ? std::make_pair(q.first, q.second + 6) : std::make_pair(q.first + 6, q.second));
    }
    return pts;
}

struct VerdictCase {
    const char* what;
    int S;
    Points tail;  // appended to the staircase; the last edge is rejected
    int colour;
    int temp;  // how many collected points the redraw goes back, 0 for none
};

// Oblique jumps to a far point (not collected) set up each final edge.
const VerdictCase kVerdicts[] = {
    {"vertical edge crossing edge 1", 149, {{104, 60}, {104, 120}}, LIGHTRED, 0},
    {"horizontal edge crossing edge 0", 149, {{80, 104}, {120, 104}}, LIGHTRED, 0},
    {"vertical edge back over the last one", 149, {{0, -4}}, YELLOW, 30},
    {"horizontal edge back over the last one", 150, {{-4, 0}}, YELLOW, 35},
    {"vertical edge ending inside edge 1", 149, {{104, 40}, {104, 106}}, LIGHTMAGENTA, 30},
    {"horizontal edge ending inside edge 0", 149, {{40, 102}, {100, 102}}, LIGHTMAGENTA, 140},
    {"vertical edge ending on point 2", 149, {{106, 60}, {106, 106}}, LIGHTCYAN, 125},
    {"horizontal edge ending on point 3", 149, {{40, 112}, {106, 112}}, LIGHTCYAN, 0},
    // A repeated point is rejected as a vertical edge, so it takes that column.
    {"repeated last point", 149, {{0, 0}}, LIGHTCYAN, 125},
};

TEST_F(EdgeValidation, VerdictOfEachRejectionDecidesTheChainRedraw)
{
    for (const VerdictCase& c : kVerdicts) {
        SCOPED_TRACE(c.what);
        FreshWindow();
        Points pts = LongStaircase(c.S);
        if (c.tail.size() == 1)  // relative to the last staircase point
            pts.push_back({pts.back().first + c.tail[0].first, pts.back().second + c.tail[0].second});
        else
            pts.insert(pts.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(Run(pts), c.S);
        const auto texts = Trace({"setcolor", "outtextxy"});
        int shown = 0;
        for (const std::string& t : texts)
            shown += t.rfind("outtextxy(62,12,c" + std::to_string(c.colour) + ",", 0) == 0;
        EXPECT_EQ(shown, 3);

        const auto trace = Trace();
        // The erase of the rejected edge: the last switch to BLACK, then its
        // steps (none for an edge of zero length).
        int k = static_cast<int>(trace.size()) - 1;
        while (k >= 0 && trace[k] != Call("setcolor", {BLACK}))
            --k;
        ASSERT_GT(k, 0);
        ++k;
        while (k < static_cast<int>(trace.size()) &&
               (trace[k] == Call("delay", {21}) || trace[k].rfind("lineto", 0) == 0))
            ++k;  // first call after the erase
        // The WHITE redraw of the collected points when the verdict asks for
        // one, then the LIGHTBLUE chain.
        const int q = c.S + 1;
        std::vector<std::string> calls;
        if (c.temp > 0) {
            calls.push_back(Call("setcolor", {WHITE}));
            calls.push_back(Call("moveto", {pts[q - c.temp].first, pts[q - c.temp].second}));
            for (int w = q - c.temp + 1; w <= q - 2; ++w)
                calls.push_back(Call("lineto", {pts[w].first, pts[w].second}));
        }
        calls.push_back(Call("moveto", {100, 100}));
        calls.push_back(Call("setcolor", {LIGHTBLUE}));
        EXPECT_EQ(Slice(trace, k, calls.size()), calls);
    }
}

// The clockwise program's validation: only a shared stretch asks for a
// redraw, and it redraws the input polyline of the 29 points before the
// rejected edge's end point: after a rejection at point 40 one moveto to
// VERTEX[11] and 29 lineto calls to VERTEX[11] .. VERTEX[39]; then the next
// edge is drawn from VERTEX[41].
TEST_F(EdgeValidation, ClockwiseRedrawGoesBackTwentyNineInputPoints)
{
    const Points pts = Staircase();  // the edge into point 40 runs back over edge 39
    EXPECT_EQ(Run(pts, ValidateCR), 40);

    const auto trace = Trace();
    int k = Find(trace, Call("delay", {5}));
    ASSERT_GT(k, 0);
    while (k < static_cast<int>(trace.size()) && (trace[k] == Call("delay", {5}) || trace[k].rfind("lineto", 0) == 0))
        ++k;
    std::vector<std::string> calls = {Call("setcolor", {WHITE}), Call("moveto", {pts[11].first, pts[11].second})};
    for (int v = 11; v <= 39; ++v)
        calls.push_back(Call("lineto", {pts[v].first, pts[v].second}));
    calls.push_back(Call("moveto", {pts[41].first, pts[41].second}));
    EXPECT_EQ(Slice(trace, k, calls.size()), calls);
}

// The clockwise program's animation: 3 ms after each 2-pixel step of a
// vertical edge, 4 ms of a horizontal one, 5 ms when erasing either.
TEST_F(EdgeValidation, ClockwiseStepsTakeThreeFourAndFiveMs)
{
    // Down 40, right 60, then back left over the last one by 20 (rejected).
    EXPECT_EQ(Run({{100, 100}, {100, 140}, {160, 140}, {140, 140}}, ValidateCR), 2);
    long vertical = 0, horizontal = 0, erase = 0, other = 0;
    for (const kit::Call& c : kit::CallsNamed("delay")) {
        vertical += c.args[0] == 3;
        horizontal += c.args[0] == 4;
        erase += c.args[0] == 5;
        other += c.args[0] != 3 && c.args[0] != 4 && c.args[0] != 5;
    }
    EXPECT_EQ(vertical, 20);
    EXPECT_EQ(horizontal, 30 + 10);
    EXPECT_EQ(erase, 10);
    EXPECT_EQ(other, 0) << "SharedEdge blinks nothing for a turn straight back";
}

// Every rejection of the verdict table on the clockwise program: only a
// shared stretch redraws, the input polyline from VERTEX[i - 29] (from
// VERTEX[0] for an edge ending before point 29); the other checks may redraw
// on their own before they return, but nothing follows the erase.
TEST_F(EdgeValidation, ClockwiseVerdictsRedrawOnlyAfterASharedStretch)
{
    for (const VerdictCase& c : kVerdicts) {
        SCOPED_TRACE(c.what);
        FreshWindow();
        Points pts = LongStaircase(c.S);
        if (c.tail.size() == 1)
            pts.push_back({pts.back().first + c.tail[0].first, pts.back().second + c.tail[0].second});
        else
            pts.insert(pts.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(Run(pts, ValidateCR), c.S);

        const auto trace = Trace();
        int k = static_cast<int>(trace.size()) - 1;
        while (k >= 0 && trace[k] != Call("setcolor", {BLACK}))
            --k;
        ASSERT_GT(k, 0);
        ++k;
        while (k < static_cast<int>(trace.size()) &&
               (trace[k] == Call("delay", {5}) || trace[k].rfind("lineto", 0) == 0))
            ++k;
        // After a shared stretch the input polyline of the 29 points before
        // the rejected edge's end point; otherwise straight on to the
        // LIGHTBLUE chain.
        const int i = static_cast<int>(pts.size()) - 1;  // end point of the rejected edge
        std::vector<std::string> calls;
        if (c.colour == YELLOW) {
            calls.push_back(Call("setcolor", {WHITE}));
            calls.push_back(Call("moveto", {pts[i - 29].first, pts[i - 29].second}));
            for (int v = i - 29; v <= i - 1; ++v)
                calls.push_back(Call("lineto", {pts[v].first, pts[v].second}));
        }
        calls.push_back(Call("moveto", {100, 100}));
        calls.push_back(Call("setcolor", {LIGHTBLUE}));
        EXPECT_EQ(Slice(trace, k, calls.size()), calls);
    }

    // A shared stretch ending at point 3: the redraw starts at VERTEX[0].
    FreshWindow();
    const Points shortOne = {{100, 100}, {100, 160}, {160, 160}, {120, 160}};
    EXPECT_EQ(Run(shortOne, ValidateCR), 2);
    const auto trace = Trace();
    int k = Find(trace, Call("delay", {5}));
    ASSERT_GT(k, 0);
    while (k < static_cast<int>(trace.size()) && (trace[k] == Call("delay", {5}) || trace[k].rfind("lineto", 0) == 0))
        ++k;
    // The redraw, then the LIGHTBLUE chain.
    EXPECT_EQ(Slice(trace, k, 6), (std::vector<std::string>{Call("setcolor", {WHITE}), Call("moveto", {100, 100}),
                                                            Call("lineto", {100, 100}), Call("lineto", {100, 160}),
                                                            Call("lineto", {160, 160}), Call("moveto", {100, 100})}));
}

TEST_F(EdgeValidation, NoEdgeAcceptedGivesAnEmptyChain)
{
    struct Case {
        const char* what;
        Points pts;
    };
    const Case cases[] = {
        {"every edge oblique", {{100, 100}, {200, 200}, {300, 300}}},
        {"oblique, then a repeated point", {{100, 100}, {200, 200}, {200, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWindow();
        EXPECT_EQ(Run(c.pts), 0);
        const auto trace = Trace();
        ASSERT_GE(trace.size(), 2u);
        EXPECT_EQ(trace[trace.size() - 2], Call("moveto", {100, 100}));
        EXPECT_EQ(trace.back(), Call("setcolor", {LIGHTBLUE}));
    }
}

TEST_F(EdgeValidation, IndexBeyondTheTablesIsCutToTheLastEntry)
{
    p.J = 900;
    for (int k = 0; k < kTableSize; ++k) {
        p.VERTEX[k][0] = static_cast<short>(k % 2 ? 500 : 100);
        p.VERTEX[k][1] = static_cast<short>(2 * k);
    }
    int J = 900;
    ValidateAR(p, WERTEX, J);
    EXPECT_EQ(J, 0);  // every edge oblique
    J = -3;
    ValidateAR(p, WERTEX, J);
    EXPECT_EQ(J, 0);
}

TEST_F(EdgeValidation, RandomGridWalksAndExtremeCoordinatesStayInsideTheTables)
{
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int run = 0; run < 3; ++run) {
        FreshWindow();
        Points pts = {{480, 480}};
        for (int k = 1; k < kTableSize; ++k) {
            auto q = pts.back();
            const int step = 12 * (1 + static_cast<int>(next() % 4)) * (next() % 2 ? 1 : -1);
            const int r = static_cast<int>(next() % 10);
            if (r < 4)
                q.first = std::min(900, std::max(60, q.first + step));
            else if (r < 8)
                q.second = std::min(900, std::max(60, q.second + step));
            else if (r < 9)
                q = {q.first + 12, q.second + 24};  // oblique
            pts.push_back(q);                       // r == 9: a repeated point
        }
        const int J = Run(pts);
        ASSERT_GE(J, 0);
        ASSERT_LE(J, kLastEntry);
        EXPECT_EQ(Collected(0), (Points{{480, 480}}));
    }
    FreshWindow();
    EXPECT_EQ(Run({{-32768, 0}, {32767, 0}, {32767, 32767}, {-32768, 32767}, {-32768, -32768}}), 4);
}

// The first edge (accepted without a check) at the window's borders: a step
// whose line lies wholly outside the 1900 x 1000 window draws nothing and
// takes no delay; a step that touches the window is drawn with its delay.
TEST_F(EdgeValidation, StepsOutsideTheWindowAreLeftOutOfTheAnimation)
{
    struct Case {
        const char* what;
        Points pts;
        std::vector<std::string> steps;  // the calls between the edge's start and the chain
        long ms;
    } cases[] = {
        {"inside",
         {{100, 100}, {106, 100}},
         {Call("lineto", {102, 100}), Call("delay", {17}), Call("lineto", {104, 100}), Call("delay", {17}),
          Call("lineto", {106, 100}), Call("delay", {17})},
         51},
        {"wholly above the window", {{100, -50}, {110, -50}}, {Call("moveto", {110, -50})}, 0},
        {"coming in at the left side",
         {{-6, 100}, {4, 100}},
         {Call("moveto", {-2, 100}), Call("lineto", {0, 100}), Call("delay", {17}), Call("lineto", {2, 100}),
          Call("delay", {17}), Call("lineto", {4, 100}), Call("delay", {17})},
         51},
        {"leaving at the bottom",
         {{100, 996}, {100, 1004}},
         {Call("lineto", {100, 998}), Call("delay", {18}), Call("lineto", {100, 1000}), Call("delay", {18}),
          Call("moveto", {100, 1004})},
         36},
        {"one column right of the window", {{1900, 100}, {1900, 104}}, {Call("moveto", {1900, 104})}, 0},
        {"on the last column",
         {{1899, 100}, {1899, 104}},
         {Call("lineto", {1899, 102}), Call("delay", {18}), Call("lineto", {1899, 104}), Call("delay", {18})},
         36},
        {"across the whole window and beyond",
         {{-32000, 500}, {32000, 500}},
         {},  // filled in below: the 951 steps from x = -2 to x = 1900
         951 * 17},
    };
    for (int x = -2; x <= 1898; x += 2) {
        cases[6].steps.push_back(Call(x == -2 ? "moveto" : "lineto", {x == -2 ? -2 : x, 500}));
        if (x == -2)
            continue;
        cases[6].steps.push_back(Call("delay", {17}));
    }
    cases[6].steps.push_back(Call("lineto", {1900, 500}));
    cases[6].steps.push_back(Call("delay", {17}));
    cases[6].steps.push_back(Call("moveto", {32000, 500}));
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWindow();
        EXPECT_EQ(Run(c.pts), 1);
        const int fx = c.pts[0].first, fy = c.pts[0].second, tx = c.pts[1].first, ty = c.pts[1].second;
        std::vector<std::string> expected = {Call("setlinestyle", {0, 1, 1}), Call("moveto", {fx, fy}),
                                             Call("setcolor", {WHITE})};
        expected.insert(expected.end(), c.steps.begin(), c.steps.end());
        const std::vector<std::string> chain = {Call("moveto", {fx, fy}), Call("setcolor", {LIGHTBLUE}),
                                                Call("lineto", {tx, ty})};
        expected.insert(expected.end(), chain.begin(), chain.end());
        EXPECT_EQ(Trace(), expected);
        EXPECT_EQ(kit::Now(), c.ms);
    }
}

// The edge 1 -> 2 runs back from x = 20 to x = -20 over edge 0 and is
// rejected by SharedEdge. Drawing and erasing both leave out the 9 steps
// left of the window and keep the 11 that touch it.
TEST_F(EdgeValidation, ErasingLeavesOutTheStepsOutsideTheWindowToo)
{
    EXPECT_EQ(Run({{-20, 100}, {20, 100}, {-20, 100}}), 1);
    const auto trace = Trace();
    int draws = 0, erases = 0;
    for (const std::string& t : trace) {
        draws += t == Call("delay", {17});
        erases += t == Call("delay", {21});
    }
    EXPECT_EQ(draws, 11 + 11) << "edges 0 and 1 have eleven visible steps each";
    EXPECT_EQ(erases, 11);

    int black = static_cast<int>(trace.size()) - 1;
    while (black >= 0 && trace[black] != Call("setcolor", {BLACK}))
        --black;
    ASSERT_GT(black, 0);
    std::vector<std::string> expected = {Call("setcolor", {BLACK}), Call("moveto", {-2, 100})};
    for (int x = 0; x <= 20; x += 2) {
        expected.push_back(Call("lineto", {x, 100}));
        expected.push_back(Call("delay", {21}));
    }
    expected.push_back(Call("setcolor", {WHITE}));  // the chain's redraw from point 0
    const std::vector<std::string> erase(trace.begin() + black, trace.begin() + black + expected.size());
    EXPECT_EQ(erase, expected);
    EXPECT_EQ(kit::Pixel(0, 100), LIGHTBLUE) << "the chain over edge 0";
}

// A square-ish outline whose fourth edge crosses the first: the crossing
// edge is erased, the accepted ones end LIGHTBLUE under the chain, the edge
// after the dropped point stays WHITE.
TEST_F(EdgeValidation, CanvasAfterOneRejectedEdge)
{
    const Points pts = {{100, 100}, {300, 100}, {300, 300}, {200, 300}, {200, 50}, {100, 300}, {100, 100}};
    EXPECT_EQ(Run(pts), 4);
    EXPECT_EQ(Collected(4), (Points{{100, 100}, {300, 100}, {300, 300}, {200, 300}, {100, 100}}));
    EXPECT_EQ(kit::CallsNamed("outtextxy")[0].text, "The intersection of edges was detected. This is not allowed.\n");

    EXPECT_EQ(kit::Pixel(200, 200), BLACK);  // the erased edge
    EXPECT_EQ(kit::Pixel(200, 70), BLACK);
    EXPECT_EQ(kit::Pixel(200, 100), LIGHTBLUE);  // crossing point, blacked and drawn again
    EXPECT_EQ(kit::Pixel(150, 100), LIGHTBLUE);
    EXPECT_EQ(kit::Pixel(250, 100), LIGHTBLUE);
    EXPECT_EQ(kit::Pixel(300, 200), LIGHTBLUE);
    EXPECT_EQ(kit::Pixel(250, 300), LIGHTBLUE);
    EXPECT_EQ(kit::Pixel(150, 200), LIGHTBLUE);  // the chain across the gap
    EXPECT_EQ(kit::Pixel(100, 200), WHITE);      // accepted edge after the dropped point
    EXPECT_EQ(kit::Pixel(150, 175), BLACK);      // the dropped edge is never drawn
    EXPECT_EQ(kit::CountPixels(GREEN), 0);
    EXPECT_EQ(kit::CountPixels(LIGHTRED), 0);  // message and new edge erased
    EXPECT_EQ(kit::CurrentColor(), LIGHTBLUE);
}

// What the watcher hears, in order: (end point, check or kEdgeAccepted /
// kEdgeOblique, running number).
struct Verdict {
    int i, check, j;
};
std::vector<Verdict> gHeard;
void Hear(int i, int check, int j)
{
    gHeard.push_back({i, check, j});
}

// Every edge the loop comes to is told with its verdict; an edge that
// leaves a dropped point is not; the drawing, the calls and the collected
// points are the same as without a watcher, for both programs.
TEST_F(EdgeValidation, WatcherHearsEveryVerdictAndChangesNothing)
{
    // Point 4 runs down x = 200 through the edge from point 0 to point 1 (y = 100).
    const Points pts = {{100, 100}, {300, 100}, {300, 300}, {200, 300}, {200, 50},
                        {100, 300}, {100, 200}, {160, 260}, {100, 100}};
    for (auto validate : {ValidateAR, ValidateCR}) {
        FreshWindow();
        gHeard.clear();
        const int plainJ = Run(pts, validate);
        const std::vector<std::string> plainTrace = Trace();
        const Points plainCollected = Collected(plainJ);
        EXPECT_TRUE(gHeard.empty()) << "no watcher, nothing heard";

        FreshWindow();
        WatchEdgeVerdicts(Hear);
        const int watchedJ = Run(pts, validate);
        WatchEdgeVerdicts(nullptr);
        EXPECT_EQ(watchedJ, plainJ);
        EXPECT_EQ(Trace(), plainTrace);
        EXPECT_EQ(Collected(watchedJ), plainCollected);
        // Edges ending at 1, 2, 3 accepted; 4 crosses edge 0 (EdgeIntersection, j = 3: d = 4 - 1 - 3 = 0); point 5
        // goes with it; 6 accepted; 7 and 8 oblique.
        const std::vector<Verdict> expected = {
            {1, kEdgeAccepted, 0}, {2, kEdgeAccepted, 0}, {3, kEdgeAccepted, 0}, {4, 0, 3},
            {6, kEdgeAccepted, 0}, {7, kEdgeOblique, 0},  {8, kEdgeOblique, 0}};
        ASSERT_EQ(gHeard.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(gHeard[k].i, expected[k].i) << k;
            EXPECT_EQ(gHeard[k].check, expected[k].check) << k;
            EXPECT_EQ(gHeard[k].j, expected[k].j) << k;
        }
    }
}

}  // namespace
