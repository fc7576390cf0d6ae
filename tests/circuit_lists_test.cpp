// The routines that walk the circuit tables: reversal, repeat removal,
// tooth-tag settling and the straight-through merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "anticlockwise/CircuitLists.h"
#include "common/CleanMultVertDemo.h"
#include "common/Tables.h"
#include "tests/support/CircuitTables.h"

namespace {

using circuittest::Circuit;
using circuittest::Polygon;
using circuittest::Pt;
using circuittest::Show;

// Compares both sides through Show, so a mismatch is reported as whole circuits rather than field
// by field.
#define EXPECT_CIRCUIT(actual, expected) EXPECT_EQ(Show(actual), Show(expected))

// Entries 1 and 2 are the same point. The output keeps one of them, with entry 2's 'c' tag and
// index 7, and WW drops from 3 to 2.
TEST(CleanMultVert, RepeatCarriesItsToothTagOntoTheKeptPoint)
{
    Circuit in({{100, 100, 'r', 0}, {100, 112, 'b', 3}, {100, 112, 'c', 7}, {112, 112, 'r', 4}});
    Circuit out;
    // -99 is a value the routine cannot produce, so a missing write to WW would show up.
    int WW = -99;
    // The arguments are mode 'a', J = 8 and last input index 3, followed by the input tables, the
    // output tables and WW.
    ar::CleanMultVert('a', 8, 3, in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(), WW);
    EXPECT_EQ(WW, 2);
    EXPECT_CIRCUIT(out.Get(2), (std::vector<Pt>{{100, 100, 'r', 0}, {100, 112, 'c', 7}, {112, 112, 'r', 4}}));
}

// Same repeat as above, but the second entry is tagged 'r'. The kept entry keeps its own 'b' and
// index 3.
TEST(CleanMultVert, RepeatWithAPlainTagLeavesTheKeptPointAlone)
{
    Circuit in({{100, 100, 'r', 0}, {100, 112, 'b', 3}, {100, 112, 'r', 7}, {112, 112, 'r', 4}});
    Circuit out;
    int WW = -99;
    ar::CleanMultVert('a', 8, 3, in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(), WW);
    EXPECT_EQ(WW, 2);
    EXPECT_CIRCUIT(out.Get(2), (std::vector<Pt>{{100, 100, 'r', 0}, {100, 112, 'b', 3}, {112, 112, 'r', 4}}));
}

// Entries 0 and 1 are the same point, but both appear in the output. Entry 2 repeats entry 1 and
// is folded into it, giving 'f' and index 2. Entry 4 equals entry 0 but is not adjacent to it, so
// it stays, and WW = 3.
TEST(CleanMultVert, KeepsEntryOneEvenWhenItRepeatsEntryZeroAndOnlyAdjacentRepeatsGo)
{
    Circuit in({{100, 100, 'r', 0}, {100, 100, 'b', 1}, {100, 100, 'f', 2}, {112, 100, 'r', 3}, {100, 100, 'b', 4}});
    Circuit out;
    int WW = -99;
    ar::CleanMultVert('a', 8, 4, in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(), WW);
    EXPECT_EQ(WW, 3);
    EXPECT_CIRCUIT(out.Get(3),
                   (std::vector<Pt>{{100, 100, 'r', 0}, {100, 100, 'f', 2}, {112, 100, 'r', 3}, {100, 100, 'b', 4}}));
}

// (0,0), (12,0), (24,0) lie on one line, so (12,0) goes. The remaining point has entry 2's
// position and index. It takes keptTag, except that 'b' becomes 'f'; for example 'r' gives (24, 0,
// 'r', 2).
TEST(CleanMultVertDemo, StraightRunCollapsesToItsEnds)
{
    // The merged point takes the new point's tag only when the kept one was 'b'.
    for (char keptTag : {'b', 'r', 'c'}) {
        Circuit in({{0, 0, 'r', 0}, {12, 0, keptTag, 1}, {24, 0, 'f', 2}, {24, 12, 'r', 3}});
        Circuit out;
        int WW = -99;
        CleanMultVertDemo(3, in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(), WW);
        EXPECT_EQ(WW, 2);
        const char merged = keptTag == 'b' ? 'f' : keptTag;
        EXPECT_CIRCUIT(out.Get(2), (std::vector<Pt>{{0, 0, 'r', 0}, {24, 0, merged, 2}, {24, 12, 'r', 3}}));
    }
}

// The three points are on one line, but the path reverses at (24,0), so nothing is merged and WW
// stays 2.
TEST(CleanMultVertDemo, PathTurningBackOnItselfIsKept)
{
    Circuit in({{0, 0, 'r', 0}, {24, 0, 'b', 1}, {12, 0, 'b', 2}});
    Circuit out;
    int WW = -99;
    CleanMultVertDemo(2, in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(), WW);
    EXPECT_EQ(WW, 2);
    EXPECT_CIRCUIT(out.Get(2), in.Get(2));
}

// With J = 4 and last circuit index 2, the circuit's order is reversed and each index i becomes J
// - i (1 becomes 3, 0 becomes 4), while -1 is kept. Both polygons are also reversed.
TEST(BackwardTransform, ReversesPolygonsAndCircuitAndRenumbersIndices)
{
    Polygon vertex({{240, 240}, {240, 120}, {120, 120}, {120, 240}, {240, 240}});
    Polygon vertex0({{228, 228}, {228, 132}, {132, 132}, {132, 228}, {228, 228}});
    // A distinct first point makes the reversal visible at the ends: 241 must end up at index 4.
    vertex.P[0][0] = 241;  // first and last told apart
    Circuit c({{228, 228}, {228, 132}, {132, 132}});
    c.C[0] = 'r';
    c.C[1] = 'b';
    c.C[2] = 'f';
    c.I[0] = 0;
    c.I[1] = 1;
    c.I[2] = -1;
    ar::BackwardTransform('a', 4, 2, vertex.P.get(), vertex0.P.get(), c.Z.get(), c.I.get(), c.C.get());

    EXPECT_CIRCUIT(c.Get(2), (std::vector<Pt>{{132, 132, 'f', -1}, {228, 132, 'b', 3}, {228, 228, 'r', 4}}));
    EXPECT_EQ(vertex.P[0][0], 240);
    EXPECT_EQ(vertex.P[4][0], 241);
    // Old entry 3, (120, 240), is now at index 1. Likewise VERTEX0 entry 1 becomes (132, 228), and
    // entry 3 becomes (228, 132).
    EXPECT_EQ(vertex.P[1][0], 120);
    EXPECT_EQ(vertex.P[1][1], 240);
    EXPECT_EQ(vertex0.P[1][0], 132);
    EXPECT_EQ(vertex0.P[1][1], 228);
    EXPECT_EQ(vertex0.P[3][1], 132);
    // Entries past J = 4 and past the circuit's last index 2 are not written.
    EXPECT_EQ(vertex.P[5][0], -7777);  // nothing past the polygon
    EXPECT_EQ(c.Z[3][0], -7777);       // nothing past the circuit
}

// With circuit index -1 the circuit tables stay untouched, but the polygon is still reversed with
// J = 2: (120, 240) moves to entry 0 and (240, 240) to entry 2.
TEST(BackwardTransform, NegativeCircuitIndexLeavesTheCircuitAlone)
{
    Polygon vertex({{240, 240}, {240, 120}, {120, 240}});
    Polygon vertex0({{228, 228}, {228, 132}, {132, 228}});
    Circuit c;
    ar::BackwardTransform('a', 2, -1, vertex.P.get(), vertex0.P.get(), c.Z.get(), c.I.get(), c.C.get());
    EXPECT_TRUE(c.Untouched());
    EXPECT_EQ(vertex.P[0][1], 240);
    EXPECT_EQ(vertex.P[2][0], 240);
    EXPECT_EQ(vertex.P[2][1], 240);
    EXPECT_EQ(vertex.P[0][0], 120);
}

// Carriage return as the mode, or no polygon: every table and WW untouched.
class ListRoutinesIdle : public testing::TestWithParam<std::tuple<char, int>> {};

// Each routine gets either mode '\r' or J no greater than 0. Every table must stay as built, and
// WW must keep -99.
TEST_P(ListRoutinesIdle, WriteNothing)
{
    // t is the mode character passed to every routine, and J is the polygon's last index.
    const auto [t, J] = GetParam();
    const std::vector<Pt> pts{{100, 100, 'r', 0}, {100, 112, 'f', 1}, {100, 112, 'c', 2}, {124, 100, 'b', 3}};
    Polygon vertex({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    Polygon vertex0({{11, 12}, {13, 14}, {15, 16}, {17, 18}});
    Circuit in(pts), out;

    ar::BackwardTransform(t, J, 3, vertex.P.get(), vertex0.P.get(), in.Z.get(), in.I.get(), in.C.get());
    EXPECT_CIRCUIT(in.Get(3), pts);
    EXPECT_EQ(vertex.P[0][0], 1);
    EXPECT_EQ(vertex0.P[0][0], 11);

    int WW = -99;
    ar::CleanMultVert(t, J, 3, in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(), WW);
    EXPECT_EQ(WW, -99);
    // The two trailing 12s are passed to KeepTag_f exactly as in every other call in this file.
    ar::KeepTag_f(t, J, 3, vertex0.P.get(), in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(),
                  12, 12);
    EXPECT_TRUE(out.Untouched());
}

// There are four combinations: '\r' with a real polygon, 'a' with J = 0 or -3, and both conditions
// together.
INSTANTIATE_TEST_SUITE_P(CarriageReturnOrNoPolygon, ListRoutinesIdle,
                         testing::Values(std::make_tuple('\r', 4), std::make_tuple('a', 0), std::make_tuple('a', -3),
                                         std::make_tuple('\r', 0)));

// KeepTag_f on a tooth point Q between P and R.
struct KeepTagCase {
    const char* name;
    Pt P, Q, R;
    // Written into VERTEX0 at Q's index plus 4. When this equals Q, the expected result is 'c'
    // with that index.
    short tipX, tipY;  // VERTEX0[Q.index + 4]
    char tag;
    // The expected tag and index of Q after settling. P and R must come through unchanged.
    int index;
};

// Makes gtest print a case by its name instead of its bytes.
void PrintTo(const KeepTagCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeepTag : public testing::TestWithParam<KeepTagCase> {};

// Q is the middle entry of a three-entry circuit (W = 2, J = 12).
TEST_P(KeepTag, SettlesTheToothTag)
{
    const KeepTagCase& c = GetParam();
    Polygon vertex0;
    // Entries 0 to 12 are filled with (500, 500), far from every circuit point, so only the entry
    // set from tipX and tipY can match Q.
    for (int k = 0; k <= 12; ++k) {
        vertex0.P[k][0] = 500;
        vertex0.P[k][1] = 500;
    }
    vertex0.P[c.Q.index + 4][0] = c.tipX;
    vertex0.P[c.Q.index + 4][1] = c.tipY;
    Circuit in({c.P, c.Q, c.R}), out;
    ar::KeepTag_f('a', 12, 2, vertex0.P.get(), in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(),
                  out.C.get(), 12, 12);
    EXPECT_CIRCUIT(out.Get(2), (std::vector<Pt>{c.P, {c.Q.x, c.Q.y, c.tag, c.index}, c.R}));
}

// P, Q and R in a line on x = 100 keep 'f', while R at (112, 112) makes a corner and gives 'c'. A
// tip at VERTEX0[7] equal to Q gives 'c' with index 3 + 4 = 7, whatever R is. For FarOff, each x
// difference is -50000, and their product of 2.5e9 exceeds 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepTag,
    testing::Values(
        KeepTagCase{"InLine", {100, 100, 'r', 0}, {100, 112, 'f', 3}, {100, 124, 'b', 5}, 500, 500, 'f', 3},
        KeepTagCase{"Corner", {100, 100, 'r', 0}, {100, 112, 'f', 3}, {112, 112, 'b', 5}, 500, 500, 'c', 3},
        KeepTagCase{"TipFourOn", {100, 100, 'r', 0}, {100, 112, 'f', 3}, {100, 124, 'b', 5}, 100, 112, 'c', 7},
        KeepTagCase{
            "TipFourOnWhateverFollows", {100, 100, 'r', 0}, {100, 112, 'f', 3}, {131, 140, 'b', 5}, 100, 112, 'c', 7},
        KeepTagCase{"OppositeSidesInY", {100, 100, 'r', 0}, {112, 112, 'f', 3}, {100, 124, 'b', 5}, 500, 500, 'c', 3},
        KeepTagCase{"SameSideInY", {100, 100, 'r', 0}, {112, 112, 'f', 3}, {100, 106, 'b', 5}, 500, 500, 'f', 3},
        KeepTagCase{"LinesUpWithNext", {100, 100, 'r', 0}, {112, 112, 'f', 3}, {112, 140, 'b', 5}, 500, 500, 'c', 3},
        KeepTagCase{"OppositeSidesInX", {100, 100, 'r', 0}, {112, 112, 'f', 3}, {124, 90, 'b', 5}, 500, 500, 'c', 3},
        // Neighbours far off on the same side in x: the product exceeds 32 bits.
        KeepTagCase{
            "FarOffOnTheSameSideInX", {-30000, 0, 'r', 0}, {20000, 12, 'f', 3}, {-30000, 6, 'b', 5}, 500, 500, 'f', 3}),
    [](const testing::TestParamInfo<KeepTagCase>& info) { return std::string(info.param.name); });

// Entries 0 and 3 are tagged 'f' but are the ends of the circuit, and the inner entries are not
// 'f', so the output is an exact copy. Entry 4 is not written.
TEST(KeepTag, OnlyToothPointsAndNeitherEndAreSettled)
{
    Polygon vertex0;
    Circuit in({{100, 112, 'f', 0}, {100, 100, 'c', 1}, {112, 112, 'r', 2}, {200, 200, 'f', 3}}), out;
    ar::KeepTag_f('a', 5, 3, vertex0.P.get(), in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(),
                  12, 12);
    EXPECT_CIRCUIT(out.Get(3), in.Get(3));
    EXPECT_EQ(out.Z[4][0], -7777);
}

// Boundary inputs: none of them may read or write outside the tables (the
// sanitizer build checks that), and each gets the defined result.
TEST(ListGuards, TipPastTheOffsetPolygonNeverMatches)
{
    // VERTEX0[I + 4] lies past J; the entry there holds Q all the same.
    Polygon vertex0;
    // Every VERTEX0 entry equals Q's point (100, 112), so any index that is read would match.
    for (int k = 0; k < kTableSize; ++k) {
        vertex0.P[k][0] = 100;
        vertex0.P[k][1] = 112;
    }
    // Q's index is 5, so the tip would be at 9, past J = 6. Q therefore keeps 'f' and index 5.
    Circuit in({{100, 100, 'r', 0}, {100, 112, 'f', 5}, {100, 124, 'b', 6}}), out;
    ar::KeepTag_f('a', 6, 2, vertex0.P.get(), in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(),
                  12, 12);
    EXPECT_EQ(out.C[1], 'f');
    EXPECT_EQ(out.I[1], 5);

    // A tip index at the table's very end or below its start.
    for (int index : {kLastEntry - 3, kLastEntry, -5}) {
        in.I[1] = index;
        ar::KeepTag_f('a', kLastEntry, 2, vertex0.P.get(), in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(),
                      out.C.get(), 12, 12);
        const bool inside = index + 4 >= 0 && index + 4 <= kLastEntry;
        EXPECT_EQ(out.C[1], inside ? 'c' : 'f') << index;
        EXPECT_EQ(out.I[1], inside ? index + 4 : index) << index;
    }
}

TEST(ListGuards, ShortCircuitsCopyOnlyWhatExists)
{
    // A single-entry circuit (W = 0) is copied as it is, and nothing is written after entry 0.
    Circuit in({{100, 100, 'r', 0}}), out;
    int WW = -99;
    ar::CleanMultVert('a', 4, 0, in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(), WW);
    EXPECT_EQ(WW, 0);
    EXPECT_CIRCUIT(out.Get(0), in.Get(0));
    EXPECT_EQ(out.Z[1][0], -7777);

    Circuit out2;
    CleanMultVertDemo(0, in.Z.get(), in.I.get(), in.C.get(), out2.Z.get(), out2.I.get(), out2.C.get(), WW);
    EXPECT_EQ(WW, 0);
    EXPECT_EQ(out2.Z[1][0], -7777);

    Circuit out3;
    // With W = -1, WW becomes -1 and the output tables are not written by any of the three
    // routines.
    ar::CleanMultVert('a', 4, -1, in.Z.get(), in.I.get(), in.C.get(), out3.Z.get(), out3.I.get(), out3.C.get(), WW);
    EXPECT_EQ(WW, -1);
    EXPECT_TRUE(out3.Untouched());
    CleanMultVertDemo(-1, in.Z.get(), in.I.get(), in.C.get(), out3.Z.get(), out3.I.get(), out3.C.get(), WW);
    EXPECT_EQ(WW, -1);
    EXPECT_TRUE(out3.Untouched());
    // out3.Z stands in for VERTEX0 here. Since W is -1, it is never read.
    ar::KeepTag_f('a', 4, -1, out3.Z.get(), in.Z.get(), in.I.get(), in.C.get(), out3.Z.get(), out3.I.get(),
                  out3.C.get(), 12, 12);
    EXPECT_TRUE(out3.Untouched());
}

TEST(ListGuards, LastIndexPastTheTablesIsCutWithOneLine)
{
    // A full circuit of distinct points along a staircase.
    Circuit in, out;
    // Z[k] = (12*((k+1)/2), 12*(k/2)) gives (0,0), (12,0), (12,12), (24,12) and so on. The path
    // turns at every point and no two neighbours are equal, so nothing merges.
    for (int k = 0; k < kTableSize; ++k) {
        in.Z[k][0] = static_cast<short>(12 * ((k + 1) / 2));
        in.Z[k][1] = static_cast<short>(12 * (k / 2));
        in.C[k] = 'b';
        in.I[k] = k;
    }
    int WW = -99;
    testing::internal::CaptureStderr();
    // A last index of 900 lies past the tables. It is cut to kLastEntry, and exactly one line is
    // written to stderr.
    ar::CleanMultVert('a', 10, 900, in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(), WW);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(WW, kLastEntry);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    testing::internal::CaptureStderr();
    CleanMultVertDemo(900, in.Z.get(), in.I.get(), in.C.get(), out.Z.get(), out.I.get(), out.C.get(), WW);
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(WW, kLastEntry);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    Polygon vertex, vertex0;
    testing::internal::CaptureStderr();
    // J and W of 800 are both past the tables and are cut. The first entry then holds the old last
    // entry, whose x is 12*((699+1)/2) = 4200, and its index becomes J - I = 0.
    ar::BackwardTransform('a', 800, 800, vertex.P.get(), vertex0.P.get(), in.Z.get(), in.I.get(), in.C.get());
    err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(in.Z[0][0], 12 * 350);  // old entry 699 now first
    EXPECT_EQ(in.I[0], kLastEntry - kLastEntry);
}

}  // namespace
