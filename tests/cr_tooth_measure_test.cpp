// The clockwise tooth measure: the piece it builds along the offset polygon
// around a tooth point, its length, and the pieces it refuses to build.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "clockwise/ToothMeasure.h"
#include "common/Tables.h"
#include "tests/support/CircuitTables.h"

namespace {

using circuittest::Circuit;
using circuittest::kPoison;
using circuittest::Polygon;
using circuittest::Pt;
using circuittest::Show;

// The circuit being repaired (Z, C, I), the output circuit (U, E, K) and the
// offset polygon, each in its own poisoned block.
struct Measure {
    Circuit in, out;
    Polygon vertex0;
    int J = 12;
    bool built = false;

    double Run(int i, int r, int ToothIndex, short x, short y)
    {
        return cr::Tooth_c(i, r, ToothIndex, x, y, in.I.get(), in.C.get(), in.Z.get(), vertex0.P.get(), out.I.get(),
                           out.C.get(), out.Z.get(), J, built);
    }
    // Offset vertices from index first on; the others stay poisoned.
    void Offset(int first, const std::vector<std::pair<short, short>>& pts)
    {
        for (size_t n = 0; n < pts.size(); ++n) {
            vertex0.P[first + n][0] = pts[n].first;
            vertex0.P[first + n][1] = pts[n].second;
        }
    }
    // Entries from..to of the output circuit.
    std::vector<Pt> Piece(int from, int to) const
    {
        std::vector<Pt> out;
        for (int k = from; k <= to; ++k)
            out.push_back({this->out.Z[k][0], this->out.Z[k][1], this->out.C[k], this->out.I[k]});
        return out;
    }
    void Entry(Circuit& c, int k, Pt p)
    {
        c.Z[k][0] = p.x;
        c.Z[k][1] = p.y;
        c.C[k] = p.tag;
        c.I[k] = p.index;
    }
};

// The circuit of the equal-lengths polygon after its merge, around the tooth
// point (396, 488) at index 5 (left poisoned: the measure never reads it).
Measure WorkedCase()
{
    Measure m;
    m.Entry(m.in, 4, {384, 500, 'b', 4});
    m.Entry(m.in, 6, {420, 500, 'b', 11});
    m.Offset(4, {{396, 512}, {396, 500}, {408, 500}, {408, 488}, {396, 488}, {396, 500}, {408, 500}, {408, 512}});
    m.out.I[4] = 4;
    return m;
}

TEST(CrToothMeasure, WorkedCaseAtTheToothsOwnVertex)
{
    Measure m = WorkedCase();
    const double length = m.Run(4, 4, 8, 396, 488);
    EXPECT_TRUE(m.built);
    EXPECT_DOUBLE_EQ(length, 12 * std::sqrt(2.0) + 12 * std::sqrt(5.0));
    EXPECT_NEAR(length, 43.80, 0.005);
    // Every offset vertex offered turns left or runs straight and is dropped;
    // the second leg stops backing up at the tooth vertex.
    const std::vector<Pt> piece = {{384, 500, 'b', 4}, {396, 488, 'c', 8}, {420, 500, 'b', 11}};
    EXPECT_EQ(Show(m.Piece(4, 6)), Show(piece));
    // Nothing below r is written.
    EXPECT_EQ(m.out.Z[3][0], kPoison);
    EXPECT_EQ(m.out.C[3], '?');
}

TEST(CrToothMeasure, WorkedCaseOneOffsetVertexBackMeasuresTheSame)
{
    Measure here = WorkedCase();
    Measure back = WorkedCase();
    const double L1 = here.Run(4, 4, 8, 396, 488);
    const double L2 = back.Run(4, 4, 7, 408, 488);
    EXPECT_TRUE(back.built);
    // The same two diagonals in the other order: exactly equal.
    EXPECT_EQ(L1, L2);
    EXPECT_EQ(Show(back.Piece(4, 6)), Show({{384, 500, 'b', 4}, {408, 488, 'c', 7}, {420, 500, 'b', 11}}));
}

TEST(CrToothMeasure, AStartNotBelowTheToothIndexSkipsTheFirstLeg)
{
    // K[r] = 8 >= ToothIndex 7: the tooth vertex is not part of the piece;
    // the restart repeats VERTEX0[8] and the second leg goes on from there.
    Measure m = WorkedCase();
    m.out.I[4] = 8;
    const double length = m.Run(4, 4, 7, 408, 488);
    EXPECT_TRUE(m.built);
    // K[r] is read, not written: it keeps the start index.
    EXPECT_EQ(Show(m.Piece(4, 6)), Show({{384, 500, 'b', 8}, {396, 488, 'r', 8}, {420, 500, 'b', 11}}));
    EXPECT_DOUBLE_EQ(length, 12 * std::sqrt(2.0) + 12 * std::sqrt(5.0));
    for (int k = 4; k <= 6; ++k)
        EXPECT_NE(m.out.C[k], 'c');
}

TEST(CrToothMeasure, AToothIndexNotBelowTheEndSkipsTheSecondLeg)
{
    // ToothIndex 8 >= I[i + 2] = 8: the piece ends at the restart point, a
    // repeat of the tooth vertex, and never reaches Z[i + 2].
    Measure m = WorkedCase();
    m.in.I[6] = 8;
    const double length = m.Run(4, 4, 8, 396, 488);
    EXPECT_TRUE(m.built);
    EXPECT_EQ(Show(m.Piece(4, 6)), Show({{384, 500, 'b', 4}, {396, 488, 'c', 8}, {396, 488, 'r', 8}}));
    // The last segment has length 0.
    EXPECT_DOUBLE_EQ(length, 12 * std::sqrt(2.0));
}

TEST(CrToothMeasure, TheMiddleOfThreeOffsetVerticesInALineIsDropped)
{
    Measure m;
    m.J = 5;
    m.Entry(m.in, 0, {0, 0, 'b', 0});
    m.Entry(m.in, 2, {60, 36, 'b', 5});
    m.Offset(0, {{12, -12}, {24, -12}, {36, -12}, {48, -12}, {48, 0}, {60, 24}});
    m.out.I[0] = 0;
    const double length = m.Run(0, 0, 2, 36, -12);
    EXPECT_TRUE(m.built);
    EXPECT_EQ(Show(m.Piece(0, 4)),
              Show({{0, 0, 'b', 0}, {12, -12, 'r', 0}, {36, -12, 'c', 2}, {48, -12, 'r', 3}, {60, 36, 'b', 5}}));
    EXPECT_DOUBLE_EQ(length, 12 * std::sqrt(2.0) + 24 + 12 + std::sqrt(144.0 + 48 * 48));
}

TEST(CrToothMeasure, TheSecondLegKeepsTheToothVertex)
{
    // From the tooth vertex (12, 12) the way on to (24, 12) turns left; the
    // second leg cannot back up over the tooth, so the piece goes round it.
    Measure m;
    m.J = 2;
    m.Entry(m.in, 0, {0, 0, 'b', 0});
    m.Entry(m.in, 2, {24, 12, 'b', 2});
    m.Offset(0, {{12, 0}, {12, 12}});
    m.out.I[0] = 0;
    const double length = m.Run(0, 0, 1, 12, 12);
    EXPECT_TRUE(m.built);
    EXPECT_EQ(Show(m.Piece(0, 3)), Show({{0, 0, 'b', 0}, {12, 0, 'r', 0}, {12, 12, 'c', 1}, {24, 12, 'b', 2}}));
    EXPECT_EQ(length, 36.0);
}

TEST(CrToothMeasure, BacksUpOverAReversal)
{
    // No first leg; the restart repeats (24, 0), and the end (-12, 0) turns
    // back on the line through (0, 0) and (24, 0): the piece backs up over
    // (24, 0) as well and becomes the single segment (0, 0) -> (-12, 0).
    Measure m;
    m.J = 4;
    m.Entry(m.in, 0, {0, 0, 'b', 0});
    m.Entry(m.in, 2, {-12, 0, 'b', 4});
    m.Offset(3, {{24, 0}});
    m.out.I[0] = 3;
    const double length = m.Run(0, 0, 2, 500, 500);
    EXPECT_TRUE(m.built);
    EXPECT_EQ(Show(m.Piece(0, 1)), Show({{0, 0, 'b', 3}, {-12, 0, 'b', 4}}));
    EXPECT_EQ(length, 12.0);
}

TEST(CrToothMeasure, PiecesThatWouldLeaveTheTablesAreNotBuilt)
{
    struct Row {
        const char* what;
        int i, r, ToothIndex;
        int start;  // K[r]
        int end;    // I[i + 2]
        int J;
    };
    const Row rows[] = {
        {"start index -1", 4, 4, 8, -1, 11, 12},
        {"start index past the offset polygon", 4, 4, 8, 13, 11, 12},
        {"tooth index past the offset polygon", 4, 4, 13, 4, 14, 12},
        {"end index needing VERTEX0[13]", 4, 4, 8, 4, 14, 12},
        {"r at the tables' last entry", 4, 699, 8, 4, 11, 12},
        {"a piece that could reach past entry 699", 4, 691, 8, 4, 11, 12},
        {"i + 2 past the tables", 698, 4, 8, 4, 11, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Measure m = WorkedCase();
        m.J = row.J;
        if (row.i + 2 <= kLastEntry) {
            m.Entry(m.in, row.i, {384, 500, 'b', 4});
            m.Entry(m.in, row.i + 2, {420, 500, 'b', row.end});
        }
        m.out.I[row.r] = row.start;
        const std::vector<Pt> before = m.out.Get(kLastEntry);
        const double length = m.Run(row.i, row.r, row.ToothIndex, 396, 488);
        EXPECT_FALSE(m.built);
        EXPECT_EQ(length, 0.0);
        // Nothing is written: U, E and K hold what they held.
        EXPECT_EQ(Show(m.out.Get(kLastEntry)), Show(before));
        EXPECT_EQ(m.out.Z[row.r][0], kPoison);
        EXPECT_EQ(m.out.C[row.r], '?');
    }
}

TEST(CrToothMeasure, APieceThatFitsUpToTheLastEntryIsBuilt)
{
    // Every point offered can take one entry: from r = 690 the worked piece
    // (four offers to the tooth, three after it) needs at most entry 699.
    Measure m = WorkedCase();
    m.out.I[690] = 4;
    const double length = m.Run(4, 690, 8, 396, 488);
    EXPECT_TRUE(m.built);
    EXPECT_EQ(Show(m.Piece(690, 692)), Show({{384, 500, 'b', 4}, {396, 488, 'c', 8}, {420, 500, 'b', 11}}));
    EXPECT_DOUBLE_EQ(length, 12 * std::sqrt(2.0) + 12 * std::sqrt(5.0));
}

}  // namespace
