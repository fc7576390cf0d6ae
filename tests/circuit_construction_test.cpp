// The raw circuit: passes, back-tracking, offset run, teeth and their reroute,
// for both ways of starting the circuit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anticlockwise/SettingsAR.h"
#include "clockwise/SettingsCR.h"
#include "common/CircuitBuild.h"
#include "common/Tables.h"
#include "tests/support/CircuitTables.h"

namespace {

using circuittest::Entry;
using circuittest::P;

class CircuitConstruction : public ::testing::Test {
protected:
    short VERTEX[kTableSize][2]{};
    short VERTEX0[kTableSize][2]{};
    short H[kTableSize][2]{};
    short Z[kTableSize][2]{};
    char C[kTableSize]{};
    int I[kTableSize]{};
    // Starts at -77 so that a build which writes nothing can be seen. EmptyPolygonWritesNothing
    // checks that W is still -77 afterwards.
    int W = -77;
    int J = 0;

    // Both lists must be the same length. J becomes the last index, so a closed rectangle given as
    // five points, with the first repeated at the end, gives J = 4.
    void Load(const std::vector<P>& poly, const std::vector<P>& offset)
    {
        // ASSERT in a void helper returns from Load on failure, so the tables stay as they were
        // and the test body then reports its own mismatch.
        ASSERT_EQ(poly.size(), offset.size());
        J = static_cast<int>(poly.size()) - 1;
        for (int k = 0; k <= J; ++k) {
            VERTEX[k][0] = static_cast<short>(poly[k].x);
            VERTEX[k][1] = static_cast<short>(poly[k].y);
            VERTEX0[k][0] = static_cast<short>(offset[k].x);
            VERTEX0[k][1] = static_cast<short>(offset[k].y);
        }
        // H holds the interior offset vertices, as the offset phase leaves it.
        for (int k = 1; k < J; ++k) {
            // Entries 0 and J of H are not written; only the interior vertices 1 to J-1 are copied
            // from VERTEX0.
            H[k][0] = VERTEX0[k][0];
            H[k][1] = VERTEX0[k][1];
        }
    }

    std::vector<Entry> Circuit() const { return circuittest::Entries(Z, C, I, W); }

    // Copies VERTEX back out, so tests can check that the build leaves the polygon, and in
    // particular its last point, as it was loaded.
    std::vector<P> Polygon() const
    {
        std::vector<P> out;
        for (int k = 0; k <= J; ++k)
            out.push_back({VERTEX[k][0], VERTEX[k][1]});
        return out;
    }
};

// Order matters: a reversed polygon of the same points fails. The sizes are compared first so that
// the loop never reads past the shorter list.
bool SamePoints(const std::vector<P>& a, const std::vector<P>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].x != b[k].x || a[k].y != b[k].y)
            return false;
    return true;
}

// Anticlockwise polygons with their offset polygons and the circuits built from them.
struct Case {
    // The name is passed to SCOPED_TRACE so that a failing case can be identified inside the loop.
    const char* name;
    std::vector<P> poly, offset;
    // The expected circuit from entry 0 to W. Its size minus one is the expected W.
    std::vector<Entry> circuit;
};

const std::vector<Case>& AnticlockwiseCases()
{
    // Built once on first call as a function-local static and returned by reference. In the
    // rectangle case every entry is the matching offset vertex, tagged 'r' with its own position
    // as index, and only the closing entry is tagged 'b'.
    static const std::vector<Case> cases = {
        {"rectangle: left turns only give the offset rectangle",
         {{240, 240}, {240, 120}, {120, 120}, {120, 240}, {240, 240}},
         {{228, 228}, {228, 132}, {132, 132}, {132, 228}, {228, 228}},
         {{228, 228, 'r', 0}, {228, 132, 'r', 1}, {132, 132, 'r', 2}, {132, 228, 'r', 3}, {228, 228, 'b', 4}}},
        {"L-shape: the right turn keeps its polygon vertex",
         {{360, 300}, {360, 180}, {240, 180}, {240, 120}, {120, 120}, {120, 300}, {360, 300}},
         {{348, 288}, {348, 192}, {228, 192}, {228, 132}, {132, 132}, {132, 288}, {348, 288}},
         {{348, 288, 'r', 0},
          {348, 192, 'r', 1},
          {240, 180, 'b', 2},
          {228, 132, 'r', 3},
          {132, 132, 'r', 4},
          {132, 288, 'r', 5},
          {348, 288, 'b', 6}}},
        {"tooth: equal route sums take the later tip vertex (212, 72)",
         {{400, 300}, {400, 100}, {212, 100}, {212, 60}, {200, 60}, {200, 100}, {100, 100}, {100, 300}, {400, 300}},
         {{388, 288}, {388, 112}, {200, 112}, {200, 72}, {212, 72}, {212, 112}, {112, 112}, {112, 288}, {388, 288}},
         {{388, 288, 'r', 0},
          {388, 112, 'r', 1},
          {212, 100, 'b', 2},
          {212, 72, 'f', 4},
          {200, 100, 'b', 5},
          {112, 112, 'r', 6},
          {112, 288, 'r', 7},
          {388, 288, 'b', 8}}},
        {"shallow tooth: the removed candidate and a tooth point on a vertex",
         {{240, 240}, {240, 120}, {192, 120}, {192, 108}, {180, 108}, {180, 120}, {120, 120}, {120, 240}, {240, 240}},
         {{228, 228}, {228, 132}, {180, 132}, {180, 120}, {192, 120}, {192, 132}, {132, 132}, {132, 228}, {228, 228}},
         {{228, 228, 'r', 0},
          {228, 132, 'r', 1},
          {180, 120, 'c', 3},
          {132, 132, 'r', 6},
          {132, 228, 'r', 7},
          {228, 228, 'b', 8}}},
        {"tooth 55000 pixels long: route sums of far points, the earlier tip vertex shorter by 0.00013",
         {{400, 30000},
          {400, 25000},
          {212, 25000},
          {212, -30000},
          {200, -30000},
          {200, 20000},
          {100, 20000},
          {100, 30000},
          {400, 30000}},
         {{388, 29988},
          {388, 25012},
          {200, 25012},
          {200, -29988},
          {212, -29988},
          {212, 20012},
          {112, 20012},
          {112, 29988},
          {388, 29988}},
         {{388, 29988, 'r', 0},
          {388, 25012, 'r', 1},
          {212, 25000, 'b', 2},
          {200, -29988, 'f', 3},
          {200, 20000, 'b', 5},
          {112, 20012, 'r', 6},
          {112, 29988, 'r', 7},
          {388, 29988, 'b', 8}}},
        {"bar with a finger: back to point 0, base corner, corner scan",
         {{348, 500}, {348, 488}, {300, 488}, {300, 500}, {312, 500}, {312, 584}, {324, 584}, {324, 500}, {348, 500}},
         {{336, 488}, {336, 500}, {312, 500}, {312, 488}, {324, 488}, {324, 572}, {312, 572}, {312, 488}, {336, 488}},
         {{348, 488, 'b', 1},
          {312, 500, 'c', 2},
          {312, 500, 'b', 4},
          {312, 572, 'f', 6},
          {324, 500, 'b', 7},
          {336, 488, 'b', 8}}},
    };
    return cases;
}

// Runs every anticlockwise case through ar::kCircuit and compares the circuit, its last index and
// the polygon afterwards.
TEST_F(CircuitConstruction, WorkedPolygonsGiveTheirCircuits)
{
    for (const Case& c : AnticlockwiseCases()) {
        SCOPED_TRACE(c.name);
        Load(c.poly, c.offset);
        // Reset for each case, so that a W left over from the previous case cannot satisfy the
        // size check.
        W = -77;
        BuildRawCircuit(VERTEX, VERTEX0, H, Z, C, I, J, W, ar::kCircuit);
        // W is a last index, not a count: the five-entry rectangle circuit gives W = 4.
        EXPECT_EQ(W, static_cast<int>(c.circuit.size()) - 1);
        EXPECT_EQ(Circuit(), c.circuit);
        // The last polygon point is read as the offset start while the passes
        // run and is back afterwards.
        EXPECT_TRUE(SamePoints(Polygon(), c.poly));
    }
}

TEST_F(CircuitConstruction, EmptyPolygonWritesNothing)
{
    // Covers both settings with J = 0 and J = -3, so eight runs in all, each of which must leave
    // every seeded value in place.
    for (const CircuitSettings& circuit : {ar::kCircuit, cr::kCircuit})
        for (int j : {0, -3}) {
            SCOPED_TRACE(circuit.Seed.Value);
            // Entry 0 is seeded with recognisable values, so any write to it shows up in the
            // checks below.
            Z[0][0] = 7;
            C[0] = 'x';
            I[0] = 42;
            W = -77;
            BuildRawCircuit(VERTEX, VERTEX0, H, Z, C, I, j, W, circuit);
            EXPECT_EQ(W, -77);
            EXPECT_EQ(Z[0][0], 7);
            EXPECT_EQ(C[0], 'x');
            EXPECT_EQ(I[0], 42);
        }
}

// With an open chain the last point (120, 120) differs from the first point (360, 300).
TEST_F(CircuitConstruction, OpenChainStartsAtItsOffsetVertexAndKeepsItsEnd)
{
    // Open chain: point 0 is the offset vertex all the same, the passes run to
    // the chain's own last point, which is appended as it stands.
    const std::vector<P> chain = {{360, 300}, {360, 180}, {240, 180}, {240, 120}, {120, 120}};
    const std::vector<P> offset = {{348, 288}, {348, 192}, {228, 192}, {228, 132}, {132, 132}};
    Load(chain, offset);
    BuildRawCircuit(VERTEX, VERTEX0, H, Z, C, I, J, W, ar::kCircuit);
    // Stops the test before Z[W] is read if fewer than two entries were written.
    ASSERT_GE(W, 1);
    // The circuit begins at the offset vertex of point 0, tagged 'r' with index 0.
    EXPECT_EQ((Entry{Z[0][0], Z[0][1], C[0], I[0]}), (Entry{348, 288, 'r', 0}));
    // The final entry is the chain's own last point rather than its offset (132, 132), tagged 'b'
    // and indexed J = 4.
    EXPECT_EQ(Z[W][0], 120);
    EXPECT_EQ(Z[W][1], 120);
    EXPECT_EQ(C[W], 'b');
    EXPECT_EQ(I[W], 4);
    EXPECT_TRUE(SamePoints(Polygon(), chain));
}

// The clockwise program starts at the polygon vertex itself; the rest of the
// construction is the same.
const std::vector<Case>& ClockwiseCases()
{
    // Here the offsets lie outside the polygon, for example (252, 252) around (240, 240). In the
    // plain rectangle the expected circuit is the polygon itself, with every entry tagged 'b'. In
    // the concave-corner case only entry 4 takes the offset vertex (252, 168), tagged 'r'.
    static const std::vector<Case> cases = {
        {"clockwise rectangle: the polygon itself",
         {{240, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 240}},
         {{252, 252}, {108, 252}, {108, 108}, {252, 108}, {252, 252}},
         {{240, 240, 'b', 0}, {120, 240, 'b', 1}, {120, 120, 'b', 2}, {240, 120, 'b', 3}, {240, 240, 'b', 4}}},
        {"clockwise concave corner passed outside",
         {{360, 300}, {120, 300}, {120, 120}, {240, 120}, {240, 180}, {360, 180}, {360, 300}},
         {{372, 312}, {108, 312}, {108, 108}, {252, 108}, {252, 168}, {372, 168}, {372, 312}},
         {{360, 300, 'b', 0},
          {120, 300, 'b', 1},
          {120, 120, 'b', 2},
          {240, 120, 'b', 3},
          {252, 168, 'r', 4},
          {360, 180, 'b', 5},
          {360, 300, 'b', 6}}},
        {"clockwise notch",
         {{360, 300}, {120, 300}, {120, 120}, {240, 120}, {240, 180}, {252, 180}, {252, 120}, {360, 120}, {360, 300}},
         {{372, 312}, {108, 312}, {108, 108}, {252, 108}, {252, 168}, {240, 168}, {240, 108}, {372, 108}, {372, 312}},
         {{360, 300, 'b', 0},
          {120, 300, 'b', 1},
          {120, 120, 'b', 2},
          {240, 120, 'b', 3},
          {240, 168, 'f', 5},
          {252, 120, 'b', 6},
          {360, 120, 'b', 7},
          {360, 300, 'b', 8}}},
        {"clockwise open chain",
         {{120, 120}, {240, 120}, {240, 180}, {360, 180}, {360, 300}},
         {{120, 108}, {252, 108}, {252, 168}, {372, 168}, {372, 300}},
         {{120, 120, 'b', 0}, {240, 120, 'b', 1}, {252, 168, 'r', 2}, {360, 180, 'b', 3}, {360, 300, 'b', 4}}},
    };
    return cases;
}

// Uses the same checks as the anticlockwise test, but builds with cr::kCircuit.
TEST_F(CircuitConstruction, StartedAtTheVertexItFollowsTheSameRules)
{
    for (const Case& c : ClockwiseCases()) {
        SCOPED_TRACE(c.name);
        Load(c.poly, c.offset);
        W = -77;
        BuildRawCircuit(VERTEX, VERTEX0, H, Z, C, I, J, W, cr::kCircuit);
        EXPECT_EQ(W, static_cast<int>(c.circuit.size()) - 1);
        EXPECT_EQ(Circuit(), c.circuit);
        EXPECT_TRUE(SamePoints(Polygon(), c.poly));
    }
}

}  // namespace
