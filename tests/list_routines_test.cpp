// The small routines both programs share over point lists and circuit
// tables: point comparison, entry copies, reversals, distances and route
// lengths, and the one-grid-step test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "anticlockwise/SettingsAR.h"
#include "common/ListRoutines.h"
#include "common/Tables.h"
#include "tests/support/CircuitTables.h"

namespace {

using circuittest::Circuit;
using circuittest::kPoison;
using circuittest::Polygon;
using circuittest::Show;

// ReversePointList reverses entries 0 to the given last index in place and leaves the reversed
// list in the scratch table as well.
TEST(ListRoutines, ReversalThroughAScratchTable)
{
    Polygon P({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    Polygon scratch;
    ReversePointList(P.P.get(), 3, scratch.P.get());
    const std::vector<std::pair<int, int>> want = {{7, 8}, {5, 6}, {3, 4}, {1, 2}};
    for (int k = 0; k <= 3; ++k) {
        EXPECT_EQ(P.P[k][0], want[k].first);
        EXPECT_EQ(P.P[k][1], want[k].second);
        EXPECT_EQ(scratch.P[k][0], want[k].first);
    }
    // Nothing past the last index is touched.
    EXPECT_EQ(P.P[4][0], kPoison);
    EXPECT_EQ(scratch.P[4][0], kPoison);
}

TEST(ListRoutines, ReversalOfTheWholeTableAndOfNothing)
{
    Polygon P, scratch;
    for (int k = 0; k < kTableSize; ++k)
        P.P[k][0] = P.P[k][1] = static_cast<short>(k);
    // Reversing all 700 entries moves the value 699 to entry 0 and 0 to entry 699.
    ReversePointList(P.P.get(), kLastEntry, scratch.P.get());
    EXPECT_EQ(P.P[0][0], 699);
    EXPECT_EQ(P.P[699][1], 0);

    struct Row {
        const char* what;
        int last;
    };
    // A last index of -1 or 700 leaves both the list and the scratch table unchanged.
    for (const Row row : {Row{"last index -1", -1}, Row{"last index 700", 700}}) {
        SCOPED_TRACE(row.what);
        Polygon Q({{1, 2}, {3, 4}});
        Polygon s;
        ReversePointList(Q.P.get(), row.last, s.P.get());
        EXPECT_EQ(Q.P[0][0], 1);
        EXPECT_EQ(s.P[0][0], kPoison);
    }
}

TEST(ListRoutines, TagsAndVertexIndicesReversed)
{
    // Each entry is x, y, tag and vertex index.
    Circuit c({{0, 0, 'b', 0}, {0, 0, 'r', -1}, {0, 0, 'c', 3}, {0, 0, 'f', 4}});
    std::unique_ptr<char[]> tagScratch(new char[kTableSize]);
    std::unique_ptr<int[]> indexScratch(new int[kTableSize]);
    ReverseTags(c.C.get(), 3, tagScratch.get());
    // With J = 10, indices 0, 3 and 4 become 10, 7 and 6.
    ReverseVertexIndices(c.I.get(), 3, 10, indexScratch.get());
    // Index n becomes J - n, -1 stays -1; the scratch holds the old order reversed.
    EXPECT_EQ(Show(c.Get(3)), Show({{0, 0, 'f', 6}, {0, 0, 'c', 7}, {0, 0, 'r', -1}, {0, 0, 'b', 10}}));
    // The scratch holds the old indices, last first.
    EXPECT_EQ(indexScratch[0], 4);
    EXPECT_EQ(indexScratch[2], -1);
    EXPECT_EQ(tagScratch[3], 'b');
}

TEST(ListRoutines, EntryCopyAndWrite)
{
    Circuit from({{10, 20, 'c', 5}}), to;
    // The copy goes from entry 0 to entry 699, the last one.
    CopyCircuitEntry(from.Z.get(), from.I.get(), from.C.get(), 0, to.Z.get(), to.I.get(), to.C.get(), 699);
    EXPECT_EQ(Show(std::vector<circuittest::Pt>{{to.Z[699][0], to.Z[699][1], to.C[699], to.I[699]}}),
              Show({{10, 20, 'c', 5}}));
    // Arguments after the index are x, y, vertex index and tag; only entry 0 is written, so entry
    // 1 keeps its mark.
    PutCircuitEntry(to.Z.get(), to.I.get(), to.C.get(), 0, -3, 4, -1, 'r');
    EXPECT_EQ(Show(to.Get(0)), Show({{-3, 4, 'r', -1}}));
    EXPECT_EQ(to.Z[1][0], kPoison);
}

TEST(ListRoutines, DistancesAndRouteLengths)
{
    Polygon P({{0, 0}, {3, 4}, {3, 4}, {-32768, -32768}, {32767, 32767}});
    const short* A = P.P[0];
    const short* B = P.P[1];
    // A 3-4-5 triangle gives exactly 5.
    EXPECT_EQ(Distance(A, B), 5.0);
    // RouteLength sums the distances between consecutive entries from the first index to the
    // second.
    EXPECT_EQ(RouteLength(P.P.get(), 0, 2), 5.0);  // a repeat adds nothing
    EXPECT_EQ(RouteLength(P.P.get(), 2, 2), 0.0);
    // A start past the end gives 0 rather than a negative route.
    EXPECT_EQ(RouteLength(P.P.get(), 3, 1), 0.0);
    // The far ends of the 16-bit range: no overflow.
    EXPECT_DOUBLE_EQ(Distance(P.P[3], P.P[4]), 65535.0 * std::sqrt(2.0));
}

TEST(ListRoutines, OneGridStepApart)
{
    struct Row {
        const char* what;
        short px, py;
        bool apart;
    };
    const short V[2] = {100, 100};
    // With these grid values only a step of 12 along one axis counts; diagonal, double, zero and
    // 11-pixel moves do not.
    const Row rows[] = {
        {"12 to the right", 112, 100, true},    {"12 to the left", 88, 100, true},
        {"12 below", 100, 112, true},           {"12 above", 100, 88, true},
        {"diagonal", 112, 112, false},          {"two grid steps", 124, 100, false},
        {"the vertex itself", 100, 100, false}, {"11 pixels", 111, 100, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const short P[2] = {row.px, row.py};
        EXPECT_EQ(OneGridStepApart(P, V, ar::Xgrid, ar::Ygrid), row.apart);
        // SamePoint holds only when both coordinates match.
        EXPECT_EQ(SamePoint(P, V), row.px == 100 && row.py == 100);
    }
}

}  // namespace
