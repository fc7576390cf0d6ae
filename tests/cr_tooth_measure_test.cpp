// The clockwise tooth measure: the piece it builds along the offset polygon
// around a tooth point, its length, and the pieces it refuses to build.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "clockwise/ToothMeasure.h"
#include "common/Tables.h"
#include "support/CircuitTables.h"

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
        return cr::Tooth_c(i, r, ToothIndex, x, y, in.I.get(), in.C.get(), in.Z.get(), vertex0.P.get(),
                           out.I.get(), out.C.get(), out.Z.get(), J, built);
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
    EXPECT_EQ(Show(back.Piece(4, 6)),
              Show({{384, 500, 'b', 4}, {408, 488, 'c', 7}, {420, 500, 'b', 11}}));
}

}  // namespace
