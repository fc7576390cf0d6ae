// Many generated rectilinear polygons through the whole circuit chain:
// normalisation, offset polygon and the program's circuit step (construction,
// reversal, tooth repair, completion and the fixed edit); the raw circuit is
// also built on its own. Every run must end, and every last index and every
// vertex index must stay inside the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "anticlockwise/CircuitStep.h"
#include "anticlockwise/SettingsAR.h"
#include "clockwise/SettingsCR.h"
#include "common/CircuitBuild.h"
#include "common/Normalisation.h"
#include "common/OffsetPolygon.h"
#include "common/RunTables.h"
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

RunTableStore store;
// The raw circuit on its own, built beside the program's circuit step.
short rawH[kTableSize][2], rawZ[kTableSize][2];
char rawC[kTableSize];
int rawI[kTableSize];

// The last index of the completed circuit, before the fixed edit.
int completedW = -1;
void KeepCompletedW(const RunTables& T)
{
    completedW = T.W;
}

struct Outcome {
    int J = 0, rawW = -1, WW = -1, W = -1, editedW = -1;
    bool rawEndsAtStart = true;
    int badRawIndex = 0;    // raw circuit indices outside -1..J
    int badFinalIndex = 0;  // final circuit indices outside -1..699
};

Outcome RunChain(const std::vector<Pt>& chain)
{
    Outcome o;
    RunTables T = store.Tables();
    T.J = static_cast<int>(chain.size()) - 1;
    for (int k = 0; k <= T.J; ++k) {
        T.WERTEX[k][0] = static_cast<short>(chain[k].first);
        T.WERTEX[k][1] = static_cast<short>(chain[k].second);
    }
    NormalisePolygon(T.VERTEX, T.WERTEX, T.XYmin, T.XYmax, T.Slope, T.J, kChainCollected, ar::kRotationSense);
    OffsetPolygon(T.VERTEX, T.Slope, T.VERTEX0, T.H, T.J, ar::kOffset, ar::kOffsetDrawnAtOnce);
    const int J = T.J;
    o.J = J;
    if (J >= 1) {
        int W = -1;
        BuildRawCircuit(T.VERTEX, T.VERTEX0, rawH, rawZ, rawC, rawI, J, W, ar::kCircuit);
        o.rawW = W;
        if (W >= 0 && W <= kLastEntry) {
            o.rawEndsAtStart = rawZ[W][0] == T.VERTEX0[0][0] && rawZ[W][1] == T.VERTEX0[0][1];
            for (int k = 0; k <= W; ++k)
                if (rawI[k] < -1 || rawI[k] > J)
                    ++o.badRawIndex;
        }
    }
    T.W = -1;
    T.WW = -1;
    completedW = -1;
    ar::BuildCircuit(T, KeepCompletedW);
    o.WW = T.WW;
    o.W = J >= 1 ? completedW : T.W;
    if (J >= 1 && o.W >= 0 && o.W <= kLastEntry) {
        for (int k = 0; k <= o.W; ++k)
            if (T.K[k] < -1 || T.K[k] > kLastEntry)
                ++o.badFinalIndex;
        o.editedW = T.W;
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
        BuildRawCircuit(V, V0, HH, ZZ, CC, II, J, W, n % 2 == 0 ? ar::kCircuit : cr::kCircuit);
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
