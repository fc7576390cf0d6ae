// Point lists drawn as connected lines: plain and traced polylines, the
// alternating circuit.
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

// Every table entry the points do not cover is set to this value, so a call that reads outside its
// window would show up as -777 in the record.
constexpr short kPoison = -777;

// One drawn stroke, reduced to its colour and end points; the defaulted == lets EXPECT_EQ compare
// whole vectors of them.
struct Segment {
    int color, x0, y0, x1, y1;
    bool operator==(const Segment&) const = default;
};

// Copies draw::Strokes() in record order, dropping every Stroke field except colour and end
// points.
std::vector<Segment> Drawn()
{
    std::vector<Segment> out;
    for (const draw::Stroke& s : draw::Strokes())
        out.push_back({s.color, s.x0, s.y0, s.x1, s.y1});
    return out;
}

// Writes the points into a poisoned table and starts an empty record with
// GREEN as the caller's colour.
void Prepare(short P[][2], const pointlist::Points& points)
{
    // The whole table is poisoned first, and then the points overwrite only its leading entries.
    for (int k = 0; k < kTableSize; ++k)
        P[k][0] = P[k][1] = kPoison;
    pointlist::Fill(P, points);
    // The reset, then GREEN, then clearing the record, in this order: the setcolor is left out of
    // the record, but GREEN stays current, so a case that sets no colour still finds GREEN
    // afterwards.
    kit::HeadlessReset();
    setcolor(GREEN);
    kit::ClearCalls();
}

// The record of kit calls as "op a b" strings.
std::vector<std::string> Record()
{
    std::vector<std::string> out;
    for (const kit::Call& c : kit::Calls()) {
        // Only the op name and numeric args are joined, for example "moveto 100 100"; any text
        // argument is left out.
        std::string line = c.op;
        for (long a : c.args)
            line += " " + std::to_string(a);
        out.push_back(line);
    }
    return out;
}

enum Variant { kPlain, kColoured, kTraced };

struct PolylineCase {
    const char* what;
    Variant variant;
    // Inclusive indices into kWalk; last below first is allowed and tested.
    int first, last;
    std::vector<std::string> calls;
};

// Lets gtest print a failing parameter by its description.
void PrintTo(const PolylineCase& c, std::ostream* os)
{
    *os << c.what;
}

// Five points of a rectilinear walk, the rest of the table poisoned.
const pointlist::Points kWalk = {{100, 100}, {160, 100}, {160, 40}, {220, 40}, {220, 100}};

class Polyline : public ::testing::TestWithParam<PolylineCase> {};

TEST_P(Polyline, CallsInItsOwnOrder)
{
    const PolylineCase& c = GetParam();
    // Static, so the table lives outside the stack; Prepare rewrites all of it on every case.
    static short P[kTableSize][2];
    Prepare(P, kWalk);

    switch (c.variant) {
        case kPlain:
            DrawPolyline(P, c.first, c.last);
            break;
        case kColoured:
            DrawPolyline(P, c.first, c.last, LIGHTCYAN);
            break;
        case kTraced:
            TracePolyline(P, c.first, c.last, WHITE);
            break;
    }
    // The whole record is compared, so order counts: the coloured form moves before setting the
    // colour, and the traced form sets the colour before moving.
    EXPECT_EQ(Record(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Polyline,
    ::testing::Values(
        PolylineCase{"plain, whole walk: one move, four lines, no colour",
                     kPlain,
                     0,
                     4,
                     {"moveto 100 100", "lineto 160 100", "lineto 160 40", "lineto 220 40", "lineto 220 100"}},
        PolylineCase{
            "plain, a window in the middle", kPlain, 1, 3, {"moveto 160 100", "lineto 160 40", "lineto 220 40"}},
        PolylineCase{"plain, one point: only the move", kPlain, 2, 2, {"moveto 160 40"}},
        PolylineCase{"coloured: the move comes before the colour",
                     kColoured,
                     0,
                     2,
                     {"moveto 100 100", "setcolor 11", "lineto 160 100", "lineto 160 40"}},
        PolylineCase{
            "coloured, one point: move and colour, no line", kColoured, 3, 3, {"moveto 220 40", "setcolor 11"}},
        PolylineCase{"traced: colour first, then a zero-length line to the start",
                     kTraced,
                     2,
                     4,
                     {"setcolor 15", "moveto 160 40", "lineto 160 40", "lineto 220 40", "lineto 220 100"}},
        PolylineCase{"traced, one point: it still gets its dot",
                     kTraced,
                     4,
                     4,
                     {"setcolor 15", "moveto 220 100", "lineto 220 100"}},
        PolylineCase{
            "traced, last below first: colour and move only", kTraced, 3, 2, {"setcolor 15", "moveto 220 40"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The traced form's zero-length lineto at the start point leaves one pixel; the plain form of one
// point only moves and leaves none.
TEST(Polyline, TracedLonePointLeavesOnePixel)
{
    static short P[kTableSize][2];
    // This is not poisoned, because only entry 4 is read.
    pointlist::Fill(P, kWalk);
    kit::HeadlessReset();
    TracePolyline(P, 4, 4, LIGHTRED);
    EXPECT_EQ(kit::CountPixels(LIGHTRED), 1);
    EXPECT_EQ(kit::Pixel(220, 100), LIGHTRED);

    kit::HeadlessReset();
    DrawPolyline(P, 4, 4, LIGHTRED);
    EXPECT_EQ(kit::CountPixels(LIGHTRED), 0) << "a plain polyline of one point draws nothing";
}

TEST(Polyline, WholeTableReachesTheLastEntry)
{
    static short P[kTableSize][2];
    // With every entry filled, points 0 to kLastEntry give kLastEntry strokes, one fewer than the
    // number of points.
    pointlist::Fill(P, pointlist::Staircase(kTableSize));
    kit::HeadlessReset();
    DrawPolyline(P, 0, kLastEntry, WHITE);
    const std::vector<draw::Stroke> strokes = draw::Strokes();
    // ASSERT stops the test if the count is wrong, so back() below is never taken on an empty
    // vector.
    ASSERT_EQ(strokes.size(), static_cast<size_t>(kLastEntry));
    EXPECT_EQ(strokes.back().x1, P[kLastEntry][0]);
    EXPECT_EQ(strokes.back().y1, P[kLastEntry][1]);
    EXPECT_EQ(strokes.back().color, WHITE);
}

// W is the last index of U that is drawn; colorAfter is the colour expected to be current once
// drawing ends.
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
    Prepare(U, c.points);

    // Segment s runs from U[s-1] to U[s]; odd s is LIGHTBLUE and even s is LIGHTRED, so W = 0
    // draws nothing.
    DrawCircuitSegments(U, c.W);

    EXPECT_EQ(Drawn(), c.segments);
    // This guards the [0] index below.
    ASSERT_FALSE(kit::Calls().empty());
    EXPECT_EQ(kit::Calls()[0].op, "moveto") << "the path starts at U[0]";
    EXPECT_EQ(kit::Calls()[0].args, (std::vector<long>{c.points[0].first, c.points[0].second}));
    EXPECT_EQ(kit::CurrentColor(), c.colorAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CircuitSegments,
    ::testing::Values(
        CircuitCase{"a single point: only the move, the caller's colour stays", {{300, 200}}, 0, {}, GREEN},
        CircuitCase{
            "one segment: LIGHTBLUE", {{300, 200}, {300, 260}}, 1, {{LIGHTBLUE, 300, 200, 300, 260}}, LIGHTBLUE},
        CircuitCase{"a square: blue, red, blue, red",
                    {{360, 240}, {360, 120}, {240, 120}, {240, 240}, {360, 240}},
                    4,
                    {{LIGHTBLUE, 360, 240, 360, 120},
                     {LIGHTRED, 360, 120, 240, 120},
                     {LIGHTBLUE, 240, 120, 240, 240},
                     {LIGHTRED, 240, 240, 360, 240}},
                    LIGHTRED},
        CircuitCase{"W short of the list: the points after U[W] are not drawn",
                    {{12, 12}, {48, 12}, {48, 36}, {600, 600}},
                    2,
                    {{LIGHTBLUE, 12, 12, 48, 12}, {LIGHTRED, 48, 12, 48, 36}},
                    LIGHTRED}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CircuitSegments, WholeTableEndsOnTheLastEntry)
{
    static short U[kTableSize][2];
    pointlist::Fill(U, pointlist::Staircase(kTableSize));
    kit::HeadlessReset();
    DrawCircuitSegments(U, kLastEntry);
    const std::vector<draw::Stroke> strokes = draw::Strokes();
    ASSERT_EQ(strokes.size(), static_cast<size_t>(kLastEntry));
    // Segment 1 is LIGHTBLUE, so an odd segment number is blue; in the square case, segment 3 is
    // LIGHTBLUE and segment 4 is LIGHTRED.
    EXPECT_EQ(strokes.back().color, kLastEntry % 2 == 1 ? LIGHTBLUE : LIGHTRED);
    EXPECT_EQ(strokes.back().x1, U[kLastEntry][0]);
    EXPECT_EQ(strokes.back().y1, U[kLastEntry][1]);
}

}  // namespace
