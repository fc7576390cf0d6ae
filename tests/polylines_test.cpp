// Point lists drawn as connected lines: the alternating circuit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/Polylines.h"
#include "common/Tables.h"
#include "kit/bgikit.h"
#include "kit/headless.h"
#include "tests/support/DrawRecord.h"
#include "tests/support/PointLists.h"

namespace {

constexpr short kPoison = -777;

struct Segment {
    int color, x0, y0, x1, y1;
    bool operator==(const Segment&) const = default;
};

std::vector<Segment> Drawn()
{
    std::vector<Segment> out;
    for (const draw::Stroke& s : draw::Strokes())
        out.push_back({s.color, s.x0, s.y0, s.x1, s.y1});
    return out;
}

struct CircuitCase {
    const char* what;
    pointlist::Points points;  // written into a poisoned table
    int W;
    std::vector<Segment> segments;
    int colorAfter;
};

void PrintTo(const CircuitCase& c, std::ostream* os)
{
    *os << c.what;
}

class CircuitSegments : public ::testing::TestWithParam<CircuitCase> {};

TEST_P(CircuitSegments, AlternateFromLightBlue)
{
    const CircuitCase& c = GetParam();
    static short U[kTableSize][2];
    for (auto& p : U)
        p[0] = p[1] = kPoison;
    pointlist::Fill(U, c.points);
    kit::HeadlessReset();
    setcolor(GREEN);
    kit::ClearCalls();

    DrawCircuitSegments(U, c.W);

    EXPECT_EQ(Drawn(), c.segments);
    ASSERT_FALSE(kit::Calls().empty());
    EXPECT_EQ(kit::Calls()[0].op, "moveto") << "the path starts at U[0]";
    EXPECT_EQ(kit::Calls()[0].args, (std::vector<long>{c.points[0].first, c.points[0].second}));
    EXPECT_EQ(kit::CurrentColor(), c.colorAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CircuitSegments,
    ::testing::Values(
        CircuitCase{"a single point: only the move, the caller's colour stays",
                    {{300, 200}}, 0, {}, GREEN},
        CircuitCase{"one segment: LIGHTBLUE",
                    {{300, 200}, {300, 260}}, 1, {{LIGHTBLUE, 300, 200, 300, 260}}, LIGHTBLUE},
        CircuitCase{"a square: blue, red, blue, red",
                    {{360, 240}, {360, 120}, {240, 120}, {240, 240}, {360, 240}},
                    4,
                    {{LIGHTBLUE, 360, 240, 360, 120},
                     {LIGHTRED, 360, 120, 240, 120},
                     {LIGHTBLUE, 240, 120, 240, 240},
                     {LIGHTRED, 240, 240, 360, 240}},
                    LIGHTRED},
        CircuitCase{"W short of the list: the points after U[W] are not drawn",
                    {{12, 12}, {48, 12}, {48, 36}, {600, 600}}, 2,
                    {{LIGHTBLUE, 12, 12, 48, 12}, {LIGHTRED, 48, 12, 48, 36}}, LIGHTRED}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CircuitSegments, WholeTableEndsOnTheLastEntry)
{
    static short U[kTableSize][2];
    pointlist::Fill(U, pointlist::Staircase(kTableSize));
    kit::HeadlessReset();
    DrawCircuitSegments(U, kLastEntry);
    const std::vector<draw::Stroke> strokes = draw::Strokes();
    ASSERT_EQ(strokes.size(), static_cast<size_t>(kLastEntry));
    EXPECT_EQ(strokes.back().color, kLastEntry % 2 == 1 ? LIGHTBLUE : LIGHTRED);
    EXPECT_EQ(strokes.back().x1, U[kLastEntry][0]);
    EXPECT_EQ(strokes.back().y1, U[kLastEntry][1]);
}

}  // namespace
