// Circuit completion: the offset re-trace, the straight-through merge, the
// polygon turned back, the fixed edit, and the whole chain from the raw
// circuit to the final one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anticlockwise/CircuitCompletion.h"
#include "anticlockwise/CircuitLists.h"
#include "anticlockwise/SettingsAR.h"
#include "anticlockwise/ToothRepair.h"
#include "common/OffsetRetrace.h"
#include "common/Tables.h"
#include "kit/headless.h"
#include "tests/support/CircuitTables.h"

namespace {

using circuittest::Entry;
using circuittest::P;

// Point and tag only, for circuits whose indices the case does not give.
struct Spot {
    int x, y;
    char tag;
    bool operator==(const Spot& o) const { return x == o.x && y == o.y && tag == o.tag; }
};

std::ostream& operator<<(std::ostream& os, const Spot& e)
{
    return os << "(" << e.x << ", " << e.y << ") '" << e.tag << "'";
}

class Completion : public ::testing::Test {
protected:
    short VERTEX[kTableSize][2]{};
    short VERTEX0[kTableSize][2]{};
    short H[kTableSize][2]{};
    short Z[kTableSize][2]{};
    char C[kTableSize]{};
    int I[kTableSize]{};
    short U[kTableSize][2]{};
    char E[kTableSize]{};
    int K[kTableSize]{};
    int J = 0, W = 0, WW = 0;

    void SetUp() override { kit::HeadlessReset(); }

    void LoadPolygon(const std::vector<P>& poly)
    {
        J = static_cast<int>(poly.size()) - 1;
        for (int k = 0; k <= J; ++k) {
            VERTEX[k][0] = static_cast<short>(poly[k].x);
            VERTEX[k][1] = static_cast<short>(poly[k].y);
        }
    }

    // The offset polygon of a closed anticlockwise polygon: every corner moved
    // 12 pixels to the left of both its edges.
    void OffsetOfClosedPolygon()
    {
        for (int k = 0; k <= J; ++k) {
            const int prev = k == 0 ? J - 1 : k - 1;
            const int next = k == J ? 1 : k + 1;
            const int inX = Sign(VERTEX[k][0] - VERTEX[prev][0]), inY = Sign(VERTEX[k][1] - VERTEX[prev][1]);
            const int outX = Sign(VERTEX[next][0] - VERTEX[k][0]), outY = Sign(VERTEX[next][1] - VERTEX[k][1]);
            // Left of the direction (dx, dy) on screen is (dy, -dx).
            VERTEX0[k][0] = static_cast<short>(VERTEX[k][0] + 12 * (inY + outY));
            VERTEX0[k][1] = static_cast<short>(VERTEX[k][1] - 12 * (inX + outX));
        }
        for (int k = 1; k < J; ++k) {
            H[k][0] = VERTEX0[k][0];
            H[k][1] = VERTEX0[k][1];
        }
    }

    static int Sign(int v) { return (v > 0) - (v < 0); }

    void LoadCircuitU(const std::vector<Entry>& c)
    {
        WW = static_cast<int>(c.size()) - 1;
        for (int k = 0; k <= WW; ++k) {
            U[k][0] = static_cast<short>(c[k].x);
            U[k][1] = static_cast<short>(c[k].y);
            E[k] = c[k].tag;
            K[k] = c[k].index;
        }
    }

    void LoadOffset(int first, const std::vector<P>& pts)
    {
        for (size_t n = 0; n < pts.size(); ++n) {
            VERTEX0[first + n][0] = static_cast<short>(pts[n].x);
            VERTEX0[first + n][1] = static_cast<short>(pts[n].y);
        }
    }

    std::vector<Entry> Retraced(int last) const { return circuittest::Entries(Z, C, I, last); }

    std::vector<Spot> Final() const
    {
        std::vector<Spot> out;
        for (int k = 0; k <= W; ++k)
            out.push_back({U[k][0], U[k][1], E[k]});
        return out;
    }

    // Raw circuit, reversal, tooth repair and completion, as the road runs them
    // before its fixed edit (ar::BuildCircuit runs them with the edit).
    void RunChain()
    {
        BuildRawCircuit(VERTEX, VERTEX0, H, Z, C, I, J, W, ar::kCircuit);
        ar::BackwardTransform(ar::kListMode, J, W, VERTEX, VERTEX0, Z, I, C);
        ar::RepairVertex(ar::kListMode, J, ar::Xgrid, ar::Ygrid, W, VERTEX, VERTEX0, Z, I, C, U, K, E, WW);
        ar::CompleteCircuit(VERTEX, VERTEX0, H, Z, I, C, U, K, E, J, W, WW);
    }
};

// --- offset re-trace --------------------------------------------------------

TEST_F(Completion, RightTurnAtBorderPointIsReplacedByOffsetWalk)
{
    // The circuit turns right at the border point (396, 404); the walk from
    // the offset vertex of the point before it keeps right turns only.
    LoadOffset(2, {{408, 440}, {408, 392}, {396, 392}, {396, 404}, {408, 404}, {400, 300}});
    // Entries 0 and 1 are copied as they stand, so one point comes before.
    LoadCircuitU({{500, 440, 'r', 1}, {408, 440, 'r', 2}, {396, 404, 'b', 3}, {396, 368, 'f', 7}});
    const int last = OffsetRetrace(U, E, K, WW, VERTEX0, 8, Z, C, I, "");
    EXPECT_EQ(Retraced(last),
              (std::vector<Entry>{{500, 440, 'r', 1}, {408, 440, 'r', 2}, {396, 404, 'r', 5}, {396, 368, 'f', 7}}));
}

TEST_F(Completion, RetraceWalkNeverRemovesThePointBeforeIt)
{
    // The end point turns left at both the walk's first point and the point
    // before the walk: the first point goes, the point before it stays.
    LoadOffset(1, {{100, 150}, {50, 200}});
    LoadCircuitU({{100, 0, 'r', 0}, {100, 100, 'r', 1}, {200, 100, 'b', 2}, {150, 250, 'r', 3}});
    const int last = OffsetRetrace(U, E, K, WW, VERTEX0, 8, Z, C, I, "");
    EXPECT_EQ(Retraced(last), (std::vector<Entry>{{100, 0, 'r', 0}, {100, 100, 'r', 1}, {150, 250, 'r', 3}}));
}

TEST_F(Completion, BorderPointOnlyMovesWhenTheWalkHasNothingToOffer)
{
    // The point before the corner names offset vertex 5, the next point index
    // 3: the corner moves onto VERTEX0[5] and the next point is not added.
    LoadOffset(5, {{200, 212}});
    LoadCircuitU({{300, 100, 'r', 4}, {200, 100, 'r', 5}, {200, 200, 'b', 6}, {100, 200, 'r', 3}, {300, 212, 'r', 2}});
    const int last = OffsetRetrace(U, E, K, WW, VERTEX0, 8, Z, C, I, "");
    EXPECT_EQ(Retraced(last),
              (std::vector<Entry>{{300, 100, 'r', 4}, {200, 100, 'r', 5}, {200, 212, 'b', 5}, {300, 212, 'r', 2}}));
}

TEST_F(Completion, CornerWithoutOffsetIndexStaysAsItIs)
{
    // The point before the right turn carries no vertex index (-1): no offset
    // vertex to start from, so the circuit is copied unchanged.
    LoadCircuitU({{300, 100, 'r', 4}, {200, 100, 'r', -1}, {200, 200, 'b', 6}, {100, 200, 'r', 3}});
    const int last = OffsetRetrace(U, E, K, WW, VERTEX0, 8, Z, C, I, "");
    EXPECT_EQ(Retraced(last),
              (std::vector<Entry>{{300, 100, 'r', 4}, {200, 100, 'r', -1}, {200, 200, 'b', 6}, {100, 200, 'r', 3}}));
}

// --- completion as a whole --------------------------------------------------

TEST_F(Completion, CircuitWithoutRightTurnsIsOnlyMerged)
{
    // Offset rectangle with a straight-through point and a repeated point.
    LoadPolygon({{240, 240}, {240, 120}, {120, 120}, {120, 240}, {240, 240}});
    LoadCircuitU({{228, 228, 'b', 0},
                  {228, 132, 'r', 1},
                  {180, 132, 'r', 9},
                  {132, 132, 'r', 2},
                  {132, 132, 'r', 2},
                  {132, 228, 'r', 3},
                  {228, 228, 'r', 4}});
    ar::CompleteCircuit(VERTEX, VERTEX0, H, Z, I, C, U, K, E, J, W, WW);
    EXPECT_EQ(Final(),
              (std::vector<Spot>{{228, 228, 'b'}, {228, 132, 'r'}, {132, 132, 'r'}, {132, 228, 'r'}, {228, 228, 'r'}}));
    // The polygon is turned back.
    EXPECT_EQ(VERTEX[1][0], 120);
    EXPECT_EQ(VERTEX[1][1], 240);
    EXPECT_EQ(VERTEX[3][0], 240);
    EXPECT_EQ(VERTEX[3][1], 120);
}

TEST_F(Completion, EmptyPolygonLeavesEverythingAlone)
{
    LoadPolygon({{5, 6}});
    LoadCircuitU({{1, 2, 'r', 0}, {3, 4, 'b', 1}, {5, 6, 'b', 2}});
    W = -5;
    ar::CompleteCircuit(VERTEX, VERTEX0, H, Z, I, C, U, K, E, 0, W, WW);
    EXPECT_EQ(W, -5);
    EXPECT_EQ(VERTEX[0][0], 5);
    EXPECT_EQ(VERTEX[0][1], 6);
    EXPECT_EQ(U[2][0], 5);
}

TEST_F(Completion, ToothPolygonEndToEnd)
{
    const std::vector<P> poly = {{400, 300}, {400, 100}, {212, 100}, {212, 60}, {200, 60},
                                 {200, 100}, {100, 100}, {100, 300}, {400, 300}};
    LoadPolygon(poly);
    LoadOffset(
        0, {{388, 288}, {388, 112}, {200, 112}, {200, 72}, {212, 72}, {212, 112}, {112, 112}, {112, 288}, {388, 288}});
    for (int k = 1; k < J; ++k) {
        H[k][0] = VERTEX0[k][0];
        H[k][1] = VERTEX0[k][1];
    }
    RunChain();
    EXPECT_EQ(W, 7);
    EXPECT_EQ(Final(), (std::vector<Spot>{{388, 288, 'b'},
                                          {112, 288, 'r'},
                                          {112, 112, 'r'},
                                          {200, 100, 'b'},
                                          {200, 72, 'c'},
                                          {212, 100, 'b'},
                                          {388, 112, 'r'},
                                          {388, 288, 'r'}}));
    EXPECT_EQ(K[4], 5);
    // The polygon is back in its order, the offset polygon stays reversed.
    for (int k = 0; k <= J; ++k) {
        EXPECT_EQ(VERTEX[k][0], poly[k].x);
        EXPECT_EQ(VERTEX[k][1], poly[k].y);
    }
    EXPECT_EQ(VERTEX0[1][0], 112);
    EXPECT_EQ(VERTEX0[1][1], 288);
    // No message was shown on the way.
    EXPECT_TRUE(kit::CallsNamed("outtextxy").empty());
    EXPECT_TRUE(kit::CallsNamed("getch").empty());

    // The fixed edit leaves a circuit this short alone.
    ar::ApplyFixedEdit(U, E, W);
    EXPECT_EQ(W, 7);
}

TEST_F(Completion, CombWithTwentyFiveTeeth)
{
    std::vector<P> poly = {{1024, 600}, {1024, 300}};
    for (int x = 1000; x >= 136; x -= 36) {
        poly.push_back({x, 300});
        poly.push_back({x, 276});
        poly.push_back({x - 12, 276});
        poly.push_back({x - 12, 300});
    }
    poly.push_back({100, 300});
    poly.push_back({100, 600});
    poly.push_back({1024, 600});
    ASSERT_EQ(poly.size(), 105u);
    LoadPolygon(poly);
    OffsetOfClosedPolygon();
    EXPECT_EQ(VERTEX0[0][0], 1012);
    EXPECT_EQ(VERTEX0[0][1], 588);

    RunChain();
    ASSERT_EQ(W, 78);
    const std::vector<Spot> got = Final();
    EXPECT_EQ(std::vector<Spot>(got.begin(), got.begin() + 4),
              (std::vector<Spot>{{1012, 588, 'b'}, {112, 588, 'r'}, {112, 312, 'r'}, {124, 300, 'b'}}));
    EXPECT_EQ(
        std::vector<Spot>(got.begin() + 66, got.begin() + 72),
        (std::vector<Spot>{
            {880, 300, 'b'}, {880, 288, 'c'}, {892, 300, 'b'}, {916, 300, 'b'}, {916, 288, 'c'}, {928, 300, 'b'}}));

    ar::ApplyFixedEdit(U, E, W);
    EXPECT_EQ(W, 77);
    std::vector<Spot> edited = Final();
    std::vector<Spot> expected = got;
    expected.erase(expected.begin() + 68);
    EXPECT_EQ(edited, expected);
    EXPECT_EQ(edited[68], (Spot{916, 300, 'b'}));
}

// --- fixed edit ---------------------------------------------------------------

TEST_F(Completion, FixedEditByCircuitSize)
{
    struct Size {
        int W;      // last index before the edit
        int after;  // last index after it
    };
    for (const Size s : {Size{66, 66}, Size{67, 67}, Size{68, 67}, Size{69, 68}, Size{70, 69}, Size{71, 70}}) {
        SCOPED_TRACE("W = " + std::to_string(s.W));
        for (int k = 0; k < kTableSize; ++k) {
            U[k][0] = static_cast<short>(10 * k);
            U[k][1] = static_cast<short>(5 * k + 1);
            E[k] = static_cast<char>('a' + k % 26);
        }
        W = s.W;
        ar::ApplyFixedEdit(U, E, W);
        EXPECT_EQ(W, s.after);
        // Points before 68 never change.
        for (int k = 0; k < 68 && k <= W; ++k) {
            EXPECT_EQ(U[k][0], 10 * k);
            EXPECT_EQ(U[k][1], 5 * k + 1);
            EXPECT_EQ(E[k], 'a' + k % 26);
        }
        if (s.W >= 70) {
            // Old point 69, now 68, at the x of old point 70 and its own y, its own tag.
            EXPECT_EQ(U[68][0], 700);
            EXPECT_EQ(U[68][1], 5 * 69 + 1);
            EXPECT_EQ(E[68], 'a' + 69 % 26);
            for (int k = 69; k <= W; ++k) {
                EXPECT_EQ(U[k][0], 10 * (k + 1));
                EXPECT_EQ(U[k][1], 5 * (k + 1) + 1);
                EXPECT_EQ(E[k], 'a' + (k + 1) % 26);
            }
        } else if (s.W == 69) {
            // No point 70 to take the x from: old point 69 moves down as it is.
            EXPECT_EQ(U[68][0], 690);
            EXPECT_EQ(U[68][1], 5 * 69 + 1);
            EXPECT_EQ(E[68], 'a' + 69 % 26);
        }
    }
}

}  // namespace
