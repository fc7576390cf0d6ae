// Many generated rectilinear polygons through the whole circuit chain:
// normalisation, offset polygon, construction, reversal, tooth repair,
// completion and the fixed edit. Every run must end, and every last index and
// every vertex index must stay inside the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "anticlockwise/CircuitCompletion.h"
#include "anticlockwise/CircuitLists.h"
#include "anticlockwise/SettingsAR.h"
#include "anticlockwise/ToothRepair.h"
#include "common/CircuitBuild.h"
#include "common/Normalisation.h"
#include "common/OffsetPolygon.h"
#include "common/Tables.h"
#include "kit/bgikit.h"
#include "kit/headless.h"
#include "tests/support/PolygonGenerators.h"

namespace {

constexpr unsigned kSeed = 20240611;

using polygen::Pt;
using polygen::RandomBlob;
using polygen::ToothedRectangle;

// --- one run of the chain -----------------------------------------------------

short VERTEX[kTableSize][2], WERTEX[kTableSize][2], XYmin[kTableSize][2], XYmax[kTableSize][2];
short VERTEX0[kTableSize][2], H[kTableSize][2], Z[kTableSize][2], U[kTableSize][2];
double Slope[kTableSize];
char C[kTableSize], E[kTableSize];
int I[kTableSize], K[kTableSize];

struct Outcome {
    int J = 0, rawW = -1, WW = -1, W = -1, editedW = -1;
    bool rawEndsAtStart = true;
    int badRawIndex = 0;    // raw circuit indices outside -1..J
    int badFinalIndex = 0;  // final circuit indices outside -1..699
};

Outcome RunChain(const std::vector<Pt>& chain)
{
    Outcome o;
    int J = static_cast<int>(chain.size()) - 1;
    for (int k = 0; k <= J; ++k) {
        WERTEX[k][0] = static_cast<short>(chain[k].first);
        WERTEX[k][1] = static_cast<short>(chain[k].second);
    }
    NormalisePolygon(VERTEX, WERTEX, XYmin, XYmax, Slope, J, kChainCollected, ar::kRotationSense);
    OffsetPolygon(VERTEX, Slope, VERTEX0, H, J, ar::kStartOffset, ar::kOffsetDrawnAtOnce);
    o.J = J;
    int W = -1, WW = -1;
    if (J >= 1) {
        BuildRawCircuit(VERTEX, VERTEX0, H, Z, C, I, J, W, ar::kCircuitSeed);
        o.rawW = W;
        if (W >= 0 && W <= kLastEntry) {
            o.rawEndsAtStart = Z[W][0] == VERTEX0[0][0] && Z[W][1] == VERTEX0[0][1];
            for (int k = 0; k <= W; ++k)
                if (I[k] < -1 || I[k] > J)
                    ++o.badRawIndex;
        }
    }
    ar::BackwardTransform('a', J, W, VERTEX, VERTEX0, Z, I, C);
    ar::RepairVertex('a', J, Xgrid, Ygrid, W, VERTEX, VERTEX0, Z, I, C, U, K, E, WW);
    o.WW = WW;
    ar::CompleteCircuit(VERTEX, VERTEX0, H, Z, I, C, U, K, E, J, W, WW);
    o.W = W;
    if (J >= 1 && W >= 0 && W <= kLastEntry) {
        for (int k = 0; k <= W; ++k)
            if (K[k] < -1 || K[k] > kLastEntry)
                ++o.badFinalIndex;
        ar::ApplyFixedEdit(U, E, W);
        o.editedW = W;
    }
    return o;
}

std::string Describe(const std::vector<Pt>& chain)
{
    std::string s;
    for (const Pt& p : chain)
        s += "(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ") ";
    return s;
}

void CheckRun(const std::vector<Pt>& chain, const Outcome& o, unsigned seed, int n)
{
    SCOPED_TRACE("seed " + std::to_string(seed) + ", polygon " + std::to_string(n) + ": " + Describe(chain));
    ASSERT_GE(o.J, 4);
    ASSERT_LE(o.J, kLastEntry);
    ASSERT_GE(o.rawW, 0);  // a square two steps wide has a one-point circuit
    ASSERT_LE(o.rawW, kLastEntry);
    EXPECT_EQ(o.badRawIndex, 0);
    EXPECT_TRUE(o.rawEndsAtStart || o.rawW == kLastEntry);
    ASSERT_GE(o.WW, 0);
    ASSERT_LE(o.WW, kLastEntry);
    ASSERT_GE(o.W, 0);
    ASSERT_LE(o.W, kLastEntry);
    EXPECT_EQ(o.badFinalIndex, 0);
    EXPECT_EQ(o.editedW, o.W >= 68 ? o.W - 1 : o.W);
}

TEST(CircuitRandom, GeneratedPolygonsStayInsideTheTables)
{
    kit::HeadlessReset();
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    std::mt19937 rng(kSeed);
    int toothed = 0, long70 = 0;
    const int runs = 2000;
    for (int n = 0; n < runs && !HasFatalFailure(); ++n) {
        std::vector<Pt> chain;
        do {
            chain = n % 2 == 0 ? RandomBlob(rng) : ToothedRectangle(rng, n % 10 == 1 ? kTableSize : 200);
        } while (chain.size() < 5);
        kit::ClearCalls();
        const Outcome o = RunChain(chain);
        CheckRun(chain, o, kSeed, n);
        if (n % 2 == 1)
            ++toothed;
        if (o.W >= 70)
            ++long70;
    }
    // The runs must have reached circuits long enough for the fixed edit.
    EXPECT_GT(long70, 10);
    EXPECT_GT(toothed, 100);
}

// Arbitrary tables (rectilinear chains with offset vertices thrown about)
// still keep the construction inside the tables; long ones are cut at the
// last entry with one line on stderr.
TEST(CircuitRandom, ConstructionOnArbitraryTablesIsCutAtTheLastEntry)
{
    std::mt19937 rng(kSeed);
    static short V[kTableSize][2], V0[kTableSize][2], HH[kTableSize][2], ZZ[kTableSize][2];
    static char CC[kTableSize];
    static int II[kTableSize];
    int cut = 0;
    for (int n = 0; n < 300; ++n) {
        const int J = n % 3 == 0 ? 640 + static_cast<int>(rng() % 60) : 4 + static_cast<int>(rng() % 60);
        int x = 900, y = 500;
        for (int k = 0; k < J; ++k) {
            V[k][0] = static_cast<short>(x);
            V[k][1] = static_cast<short>(y);
            const int d = 12 * (1 + static_cast<int>(rng() % 5)) * (rng() % 2 ? 1 : -1);
            if (k % 2 == 0)
                x = std::clamp(x + d, 0, 1899);
            else
                y = std::clamp(y + d, 0, 999);
        }
        V[J][0] = V[0][0];
        V[J][1] = V[0][1];
        for (int k = 0; k <= J; ++k) {
            V0[k][0] = static_cast<short>(V[k][0] + 12 * (static_cast<int>(rng() % 3) - 1));
            V0[k][1] = static_cast<short>(V[k][1] + 12 * (static_cast<int>(rng() % 3) - 1));
        }
        V0[J][0] = V0[0][0];
        V0[J][1] = V0[0][1];
        int W = -1;
        testing::internal::CaptureStderr();
        BuildRawCircuit(V, V0, HH, ZZ, CC, II, J, W, n % 2 == 0 ? kSeedOnOffset : kSeedOnVertex);
        const std::string err = testing::internal::GetCapturedStderr();
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", table set " + std::to_string(n));
        ASSERT_GE(W, 0);
        ASSERT_LE(W, kLastEntry);
        for (int k = 0; k <= W; ++k) {
            ASSERT_GE(II[k], -1);
            ASSERT_LE(II[k], J);
        }
        if (!err.empty()) {
            ++cut;
            EXPECT_EQ(W, kLastEntry);
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
        }
    }
    EXPECT_GT(cut, 0);
}

}  // namespace
