// Edge tables and the two turn predicates.
#include "common/Geometry.h"
#include "common/Tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Zero-initialised copies of the four 700-entry tables that Arena and FunReAngle2 read and write,
// so each test starts from known contents.
struct EdgeTables {
    short VERTEX[700][2] = {};
    short XYmin[700][2] = {};
    short XYmax[700][2] = {};
    double Slope[700] = {};
};

// Arena(VERTEX, XYmin, XYmax, Slope, J, Xconst) fills entry J-1 from the edge VERTEX[J-1] ->
// VERTEX[J]. XYmin and XYmax take the smaller and larger coordinate on each axis, and Slope takes
// dy / dx. For example, (12, 24) -> (0, 36) gives dy = 12 and dx = -12, so the slope is -1. The
// last case has dx = 65535 and dy = -65535, which do not fit in a short, yet the expected slope is
// exactly -1.
TEST(ArenaTest, FillsTheEntryOfOneEdge)
{
    struct Case {
        short p[2], q[2];
        short min[2], max[2];
        double slope;
    } cases[] = {
        {{100, 200}, {100, 140}, {100, 140}, {100, 200}, 123456789.0},  // vertical, upward
        {{100, 200}, {40, 200}, {40, 200}, {100, 200}, 0.0},            // horizontal, leftward
        {{50, 60}, {50, 60}, {50, 60}, {50, 60}, 123456789.0},          // zero length counts as vertical
        {{0, 0}, {12, 24}, {0, 0}, {12, 24}, 2.0},                      // oblique
        {{12, 24}, {0, 36}, {0, 24}, {12, 36}, -1.0},
        {{-32768, 32767}, {32767, -32768}, {-32768, -32768}, {32767, 32767}, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p[0] << "," << c.p[1] << " -> " << c.q[0] << "," << c.q[1]);
        EdgeTables t;
        // Every entry gets the marker 999, so a write to any entry other than J-1 shows up in the
        // scan below.
        for (auto* table : {t.XYmin, t.XYmax})
            for (int k = 0; k < 700; ++k)
                table[k][0] = table[k][1] = 999;
        for (double& s : t.Slope)
            s = 999.0;
        // J is away from 0 so that the written entry, J-1 = 4, has untouched neighbours on both
        // sides.
        const int J = 5;
        t.VERTEX[J - 1][0] = c.p[0];
        t.VERTEX[J - 1][1] = c.p[1];
        t.VERTEX[J][0] = c.q[0];
        t.VERTEX[J][1] = c.q[1];
        // An in-range index returns 0.
        EXPECT_EQ(Arena(t.VERTEX, t.XYmin, t.XYmax, t.Slope, J, Xconst), 0);
        EXPECT_EQ(t.XYmin[J - 1][0], c.min[0]);
        EXPECT_EQ(t.XYmin[J - 1][1], c.min[1]);
        EXPECT_EQ(t.XYmax[J - 1][0], c.max[0]);
        EXPECT_EQ(t.XYmax[J - 1][1], c.max[1]);
        EXPECT_EQ(t.Slope[J - 1], c.slope);
        // Only Slope, XYmin[k][0] and XYmax[k][1] of the other entries are checked for the marker.
        for (int k = 0; k < 700; ++k) {
            if (k == J - 1)
                continue;
            ASSERT_EQ(t.Slope[k], 999.0) << "entry " << k << " changed";
            ASSERT_EQ(t.XYmin[k][0], 999);
            ASSERT_EQ(t.XYmax[k][1], 999);
        }
    }
}

// For (100, 200) -> (40, 200), dy = 0 and dx = -60, and 0.0 / -60 is -0.0 in IEEE arithmetic.
// EXPECT_EQ cannot tell -0.0 from 0.0, so signbit checks the sign.
TEST(ArenaTest, LeftwardHorizontalSlopeIsANegativeZero)
{
    EdgeTables t;
    t.VERTEX[0][0] = 100;
    t.VERTEX[0][1] = 200;
    t.VERTEX[1][0] = 40;
    t.VERTEX[1][1] = 200;
    Arena(t.VERTEX, t.XYmin, t.XYmax, t.Slope, 1, Xconst);
    EXPECT_EQ(t.Slope[0], 0.0);
    EXPECT_TRUE(std::signbit(t.Slope[0]));
}

// Indices 0, 700 and -3 each leave every Slope entry at its marker 5.0. Index 699 writes entry
// 698, and because all vertices are zero its zero-length edge gets the vertical value.
TEST(ArenaTest, IndexOutsideTheTableWritesNothing)
{
    EdgeTables t;
    for (double& s : t.Slope)
        s = 5.0;
    Arena(t.VERTEX, t.XYmin, t.XYmax, t.Slope, 0, Xconst);
    Arena(t.VERTEX, t.XYmin, t.XYmax, t.Slope, 700, Xconst);
    Arena(t.VERTEX, t.XYmin, t.XYmax, t.Slope, -3, Xconst);
    for (double s : t.Slope)
        ASSERT_EQ(s, 5.0);
    Arena(t.VERTEX, t.XYmin, t.XYmax, t.Slope, 699, Xconst);
    EXPECT_EQ(t.Slope[698], 123456789.0);
}

// The FunGeAngle2 codes run with y growing down the screen. Going right then down, as in (0, 0),
// (10, 0), (10, 10), gives 1, and the other turn gives -1. Straight on or a repeated point gives
// -2, and doubling back gives 2. At the range ends the coordinate differences reach 65535, so
// their products pass the 32-bit int range, and these cases still expect the exact code.
TEST(FunGeAngle2Test, TurnCodesOfThreePoints)
{
    struct Case {
        short p[6];
        int code;
    } cases[] = {
        {{0, 0, 10, 0, 10, 10}, 1},    // right, then down the screen
        {{0, 0, 10, 0, 10, -10}, -1},  // right, then up
        {{0, 0, 10, 0, 20, 0}, -2},    // straight on
        {{0, 0, 10, 0, 5, 0}, 2},      // turns back
        {{0, 0, 10, 0, 10, 0}, -2},    // repeated point
        {{0, 0, 10, 10, 20, 20}, -2},
        {{0, 0, 10, 10, 0, 0}, 2},
        {{0, 0, 10, 10, 20, 0}, -1},
        {{10, 0, 10, 10, 0, 10}, 1},                         // down, then left
        {{10, 0, 10, 10, 20, 10}, -1},                       // down, then right
        {{10, 10, 10, 0, 10, 5}, 2},                         // vertical reversal
        {{5, 5, 5, 5, 5, 5}, -2},                            // all three equal
        {{0, 0, 0, 0, 10, 0}, -2},                           // first equals middle
        {{-32768, -32768, 32767, -32768, 32767, 32767}, 1},  // far ends of the range
        {{-32768, -32768, 32767, 32767, -32768, 32767}, 1},
        {{-32768, 32767, 32767, -32768, -32768, -32768}, -1},
        {{-32768, -32768, 32767, 32767, -32768, -32768}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p[0] << "," << c.p[1] << " " << c.p[2] << "," << c.p[3] << " " << c.p[4]
                                        << "," << c.p[5]);
        EXPECT_EQ(FunGeAngle2(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]), c.code);
    }
}

// The closed square (24, 0), (0, 0), (0, 24), (24, 24), (24, 0).
TEST(FunReAngle2Test, SquareRunsAnticlockwise)
{
    EdgeTables t;
    const short pts[5][2] = {{24, 0}, {0, 0}, {0, 24}, {24, 24}, {24, 0}};
    for (int k = 0; k < 5; ++k) {
        t.VERTEX[k][0] = pts[k][0];
        t.VERTEX[k][1] = pts[k][1];
    }
    // Fills Slope[0..3] for the square's four edges, because entry k-1 belongs to the edge
    // VERTEX[k-1] -> VERTEX[k].
    for (int k = 1; k <= 4; ++k)
        Arena(t.VERTEX, t.XYmin, t.XYmax, t.Slope, k, Xconst);
    // Going left along y = 0 and then down x = 0 gives (x2-x1)(y3-y1) = -24 * 24 = -576, which is
    // less than (y2-y1)(x3-x1) = 0. That is the -1 turn, and the square's other corners expect the
    // same.
    EXPECT_EQ(FunReAngle2(t.VERTEX, 0, 1, 2, t.Slope, Xconst), -1);
    // Vertex 4 repeats vertex 0, so the closing corner takes vertex 3 as its predecessor.
    EXPECT_EQ(FunReAngle2(t.VERTEX, 3, 0, 1, t.Slope, Xconst), -1);
    EXPECT_EQ(FunReAngle2(t.VERTEX, 1, 2, 3, t.Slope, Xconst), -1);
    EXPECT_EQ(FunReAngle2(t.VERTEX, 2, 3, 4, t.Slope, Xconst), -1);
}

// The out-edge 1 -> 2 is oblique (slope 1). FunReAngle2 gives -2 here even though FunGeAngle2 sees
// a right turn (1) in the same points.
TEST(FunReAngle2Test, ObliqueOutEdgeGivesStraight)
{
    EdgeTables t;
    const short pts[3][2] = {{0, 0}, {10, 0}, {20, 10}};
    for (int k = 0; k < 3; ++k) {
        t.VERTEX[k][0] = pts[k][0];
        t.VERTEX[k][1] = pts[k][1];
    }
    t.Slope[1] = 1.0;
    EXPECT_EQ(FunReAngle2(t.VERTEX, 0, 1, 2, t.Slope, Xconst), -2);
    EXPECT_EQ(FunGeAngle2(0, 0, 10, 0, 20, 10), 1);
}

// VERTEX and all of Slope except entry 1 stay fixed, so the result follows Slope[1] alone. A zero
// slope of either sign gives -2, and only the vertical value gives the real turn, 1.
TEST(FunReAngle2Test, DecidesFromTheSlopeTableNotTheCoordinates)
{
    EdgeTables t;
    const short pts[3][2] = {{0, 0}, {10, 0}, {10, 10}};  // really a right turn down
    for (int k = 0; k < 3; ++k) {
        t.VERTEX[k][0] = pts[k][0];
        t.VERTEX[k][1] = pts[k][1];
    }
    t.Slope[1] = 0.0;  // claims a horizontal out-edge: the second table does not decide
    EXPECT_EQ(FunReAngle2(t.VERTEX, 0, 1, 2, t.Slope, Xconst), -2);
    t.Slope[1] = -0.0;
    EXPECT_EQ(FunReAngle2(t.VERTEX, 0, 1, 2, t.Slope, Xconst), -2);
    t.Slope[1] = 123456789.0;
    EXPECT_EQ(FunReAngle2(t.VERTEX, 0, 1, 2, t.Slope, Xconst), 1);
}

// An index of -1 or 700 returns -2, the straight code, and is not used to read a table.
TEST(FunReAngle2Test, IndexOutsideTheTableGivesStraight)
{
    EdgeTables t;
    EXPECT_EQ(FunReAngle2(t.VERTEX, -1, 0, 1, t.Slope, Xconst), -2);
    EXPECT_EQ(FunReAngle2(t.VERTEX, 698, 699, 700, t.Slope, Xconst), -2);
}

// Reference: 1 / -1 by the sign of the cross product (y downward), for
// collinear points 2 when P1 and P3 lie strictly on one side of P2.
int ReferenceTurn(long long x1, long long y1, long long x2, long long y2, long long x3, long long y3)
{
    // The products are formed in long long, so differences of 16-bit coordinates, up to 65535
    // each, multiply without overflow.
    const long long p1 = (x2 - x1) * (y3 - y1), p2 = (y2 - y1) * (x3 - x1);
    if (p1 > p2)
        return 1;
    if (p1 < p2)
        return -1;
    // For collinear points, code 2 means P3 lies back towards P1 on some axis. For (0,0), (10,0),
    // (5,0), (x2-x3)(x2-x1) = 5 * 10 > 0, so the code is 2. A repeated point makes both products
    // zero, so the code is -2.
    return ((y2 - y3) * (y2 - y1) > 0 || (x2 - x3) * (x2 - x1) > 0) ? 2 : -2;
}

TEST(TurnPredicatesTest, AgreeWithEachOtherOnRandomTriples)
{
    // A fixed seed makes any failing triple reproducible.
    std::mt19937 rng(20261216);
    // Small coordinates make equal x, equal y and collinear triples common;
    // the full range checks the products at the far ends.
    std::uniform_int_distribution<int> small(-4, 4), full(-32768, 32767);
    EdgeTables t;
    int axisOutEdges = 0;
    for (int n = 0; n < 200000; ++n) {
        // Every fourth triple uses the full short range, and the rest use the small range.
        std::uniform_int_distribution<int>& d = (n % 4 == 3) ? full : small;
        short p[3][2];
        for (auto& pt : p) {
            pt[0] = static_cast<short>(d(rng));
            pt[1] = static_cast<short>(d(rng));
        }
        // n % 8 == 7 implies n % 4 == 3, so every forced out-edge is a full-range triple. It is
        // made vertical when n % 16 == 7 and horizontal otherwise.
        if (n % 8 == 7) {  // force an axis-parallel out-edge at the far ends too
            if (n % 16 == 7)
                p[2][0] = p[1][0];
            else
                p[2][1] = p[1][1];
        }
        const int ge = FunGeAngle2(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1]);
        ASSERT_EQ(ge, ReferenceTurn(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1]))
            << p[0][0] << "," << p[0][1] << " " << p[1][0] << "," << p[1][1] << " " << p[2][0] << "," << p[2][1];

        for (int k = 0; k < 3; ++k) {
            t.VERTEX[10 + k][0] = p[k][0];
            t.VERTEX[10 + k][1] = p[k][1];
        }
        // Writes only entry 11, the entry FunReAngle2 below reads for vertex 11.
        Arena(t.VERTEX, t.XYmin, t.XYmax, t.Slope, 12, Xconst);  // slope of the out-edge 11 -> 12
        const int re = FunReAngle2(t.VERTEX, 10, 11, 12, t.Slope, Xconst);
        // No input may produce 0, which is not one of the four codes.
        ASSERT_NE(re, 0);
        // Whether the out-edge is axis-parallel is decided from the coordinates, independently of
        // the Slope value Arena stored.
        const bool axis = p[1][0] == p[2][0] || p[1][1] == p[2][1];
        axisOutEdges += axis;
        // For axis-parallel out-edges the two predicates must agree. For every other out-edge
        // FunReAngle2 must answer -2, as in ObliqueOutEdgeGivesStraight.
        if (axis)
            ASSERT_EQ(re, ge) << p[0][0] << "," << p[0][1] << " " << p[1][0] << "," << p[1][1] << " " << p[2][0] << ","
                              << p[2][1];
        else
            ASSERT_EQ(re, -2);
    }
    // The forcing alone produces 25000 axis-parallel out-edges among 200000 triples, so this bound
    // fails if the forcing stops working.
    EXPECT_GT(axisOutEdges, 20000);
}

}  // namespace
