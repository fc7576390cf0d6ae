// Many generated clockwise polygons through the clockwise chain: orientation,
// outer offset polygon and the program's circuit step; the first steps of the
// tooth repair also one by one, to count the teeth they move. Every run stays inside the tables, and every
// final point is a vertex of the polygon or of the offset polygon. Arbitrary
// tables, indices and last indices keep the phase inside the tables too.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "clockwise/CircuitCompletionCR.h"
#include "clockwise/CircuitStep.h"
#include "clockwise/SettingsCR.h"
#include "common/CircuitBuild.h"
#include "common/Normalisation.h"
#include "common/OffsetPolygon.h"
#include "common/RunTables.h"
#include "common/Tables.h"
#include "kit/headless.h"
#include "tests/support/CircuitTables.h"
#include "tests/support/PolygonGenerators.h"

namespace {

constexpr unsigned kSeed = 20261216;
constexpr bool kNotDrawn = false;
constexpr bool kChainCollected = true;

using circuittest::kPoison;
using polygen::Pt;

// Every table in its own 700-entry block, poisoned before each run.
struct Tables {
    std::unique_ptr<short[][2]> VERTEX{new short[kTableSize][2]}, WERTEX{new short[kTableSize][2]},
        XYmin{new short[kTableSize][2]}, XYmax{new short[kTableSize][2]}, VERTEX0{new short[kTableSize][2]},
        H{new short[kTableSize][2]}, Z{new short[kTableSize][2]}, U{new short[kTableSize][2]};
    std::unique_ptr<double[]> Slope{new double[kTableSize]};
    std::unique_ptr<char[]> C{new char[kTableSize]}, E{new char[kTableSize]};
    std::unique_ptr<int[]> I{new int[kTableSize]}, K{new int[kTableSize]}, IndSharedEdge{new int[kTableSize]};

    RunTables View() const
    {
        return {VERTEX.get(),  WERTEX.get(), XYmin.get(), XYmax.get(), Slope.get(), IndSharedEdge.get(),
                VERTEX0.get(), H.get(),      Z.get(),     U.get(),     C.get(),     E.get(),
                I.get(),       K.get(),      0,           0,           0,           0};
    }

    void Poison()
    {
        for (auto* t : {&VERTEX, &WERTEX, &XYmin, &XYmax, &VERTEX0, &H, &Z, &U})
            for (int k = 0; k < kTableSize; ++k)
                (*t)[k][0] = (*t)[k][1] = kPoison;
        for (int k = 0; k < kTableSize; ++k) {
            Slope[k] = -4242.0;
            C[k] = E[k] = '?';
            I[k] = K[k] = -555;
        }
    }
};

struct Outcome {
    int J = -1, rawW = -1, W = -1, WW = -1;
    int strangePoints = 0;  // final points that are no vertex of either polygon
    int badTags = 0;
    int repeats = 0;  // a final point equal to the one before it (from entry 2 on)
    int toothPoints = 0;
    int movedTeeth = 0;
    bool startsAtStart = false, endsAtStart = false;
    std::string err;
};

bool IsVertexOf(const short P[][2], int J, const short Q[2])
{
    for (int k = 0; k <= J; ++k)
        if (P[k][0] == Q[0] && P[k][1] == Q[1])
            return true;
    return false;
}

// The first three of the five steps one by one, on a copy of the polygon and
// the offset polygon of t, to see the teeth that the tooth pass moves;
// rawW receives the raw circuit's last index. Stderr is not kept: the
// circuit step says the same.
int MovedTeeth(const Tables& t, int J, int& rawW)
{
    static Tables p;
    p.Poison();
    for (int k = 0; k <= J; ++k)
        for (int c = 0; c < 2; ++c) {
            p.VERTEX[k][c] = t.VERTEX[k][c];
            p.VERTEX0[k][c] = t.VERTEX0[k][c];
        }
    testing::internal::CaptureStderr();
    int W = -1, WW = -1;
    BuildRawCircuit(p.VERTEX.get(), p.VERTEX0.get(), p.H.get(), p.Z.get(), p.C.get(), p.I.get(), J, W, cr::kCircuit);
    rawW = W;
    cr::ReverseCircuitAndOffsetPolygon(p.VERTEX0.get(), p.H.get(), p.Z.get(), p.C.get(), p.I.get(), p.E.get(),
                                       p.K.get(), J, W);
    cr::MergeStraightPoints(p.Z.get(), p.C.get(), p.I.get(), p.U.get(), p.E.get(), p.K.get(), W, WW);
    const std::vector<int> before(p.I.get(), p.I.get() + W + 1);
    const int merged = W;
    cr::ToothPass(p.VERTEX.get(), p.VERTEX0.get(), p.Z.get(), p.C.get(), p.I.get(), p.U.get(), p.E.get(), p.K.get(), J,
                  W);
    testing::internal::GetCapturedStderr();
    int moved = 0;
    for (int k = 0; k <= merged; ++k)
        if (p.I[k] != before[k])
            ++moved;
    return moved;
}

Outcome RunChain(Tables& t, const std::vector<Pt>& chain)
{
    Outcome o;
    t.Poison();
    int J = static_cast<int>(chain.size()) - 1;
    for (int k = 0; k <= J; ++k) {
        t.WERTEX[k][0] = static_cast<short>(chain[k].first);
        t.WERTEX[k][1] = static_cast<short>(chain[k].second);
    }
    testing::internal::CaptureStderr();
    NormalisePolygon(t.VERTEX.get(), t.WERTEX.get(), t.XYmin.get(), t.XYmax.get(), t.Slope.get(), J, kChainCollected,
                     kSenseClockwise);
    OffsetPolygon(t.VERTEX.get(), t.Slope.get(), t.VERTEX0.get(), t.H.get(), J, cr::kOffset, kNotDrawn);
    RunTables T = t.View();
    T.J = J;
    T.W = -1;
    T.WW = -1;
    if (J < 1) {
        BuildRawCircuit(T.VERTEX, T.VERTEX0, T.H, T.Z, T.C, T.I, J, T.W, cr::kCircuit);
        o.rawW = T.W;
        o.err = testing::internal::GetCapturedStderr();
        return o;
    }
    o.err = testing::internal::GetCapturedStderr();
    o.movedTeeth = MovedTeeth(t, J, o.rawW);

    testing::internal::CaptureStderr();
    cr::BuildCircuit(T, nullptr);
    o.err += testing::internal::GetCapturedStderr();
    o.J = J;
    o.W = T.W;
    o.WW = T.WW;
    const int W = T.W;
    if (W < 0 || W > kLastEntry || J < 1 || J > kLastEntry)
        return o;
    for (int k = 0; k <= W; ++k) {
        const short* P = t.U[k];
        if (!IsVertexOf(t.VERTEX.get(), J, P) && !IsVertexOf(t.VERTEX0.get(), J, P))
            ++o.strangePoints;
        const char tag = t.E[k];
        if (tag != 'b' && tag != 'r' && tag != 'f' && tag != 'c')
            ++o.badTags;
        if (tag == 'f' || tag == 'c')
            ++o.toothPoints;
        if (k >= 2 && P[0] == t.U[k - 1][0] && P[1] == t.U[k - 1][1])
            ++o.repeats;
    }
    o.startsAtStart = t.U[0][0] == t.VERTEX[0][0] && t.U[0][1] == t.VERTEX[0][1];
    o.endsAtStart = t.U[W][0] == t.VERTEX[0][0] && t.U[W][1] == t.VERTEX[0][1];
    return o;
}

std::string Describe(const std::vector<Pt>& chain)
{
    std::string s;
    for (const Pt& p : chain)
        s += "(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ") ";
    return s;
}

TEST(CrCompletionRandom, GeneratedClockwisePolygonsStayInsideTheTables)
{
    kit::HeadlessReset();
    static Tables t;
    std::mt19937 rng(kSeed);
    const int runs = 1500;
    int withTeeth = 0, long100 = 0, cut = 0, moved = 0;
    for (int n = 0; n < runs && !HasFatalFailure(); ++n) {
        std::vector<Pt> chain;
        do {
            chain =
                n % 2 == 0 ? polygen::RandomBlob(rng) : polygen::ToothedRectangle(rng, n % 10 == 1 ? kTableSize : 200);
        } while (chain.size() < 5);
        kit::ClearCalls();
        const Outcome o = RunChain(t, chain);
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", polygon " + std::to_string(n) + ": " + Describe(chain));
        ASSERT_GE(o.J, 4);
        ASSERT_LE(o.J, kLastEntry);
        ASSERT_GE(o.W, 0);
        ASSERT_LE(o.W, kLastEntry);
        ASSERT_GE(o.WW, 0);
        ASSERT_LE(o.WW, kLastEntry);
        EXPECT_EQ(o.strangePoints, 0);
        EXPECT_EQ(o.badTags, 0);
        EXPECT_EQ(o.repeats, 0);
        EXPECT_TRUE(o.startsAtStart);
        if (o.err.empty()) {
            // A closed circuit ends where it starts.
            EXPECT_TRUE(o.endsAtStart);
        } else {
            ++cut;
            EXPECT_EQ(o.W, kLastEntry) << o.err;
        }
        if (o.toothPoints > 0)
            ++withTeeth;
        if (o.W >= 100)
            ++long100;
        moved += o.movedTeeth;
    }
    std::printf(
        "%d runs: %d with tooth points in the final circuit, %d teeth moved, %d of 100 points or more, "
        "%d cut\n",
        runs, withTeeth, moved, long100, cut);
    EXPECT_GT(withTeeth, runs / 4);
    EXPECT_GT(long100, 10);
    EXPECT_GT(moved, 0);
}

// Circuit tables with any tags and any indices from -3 to J + 3, over
// polygons of any shape: the phase never reads or writes outside the tables
// (the sanitizer watches each 700-entry block) and ends inside them.
TEST(CrCompletionRandom, ArbitraryTablesStayInsideTheTables)
{
    static Tables t;
    std::mt19937 rng(kSeed);
    auto uniform = [&rng](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    int cut = 0;
    for (int n = 0; n < 400 && !HasFatalFailure(); ++n) {
        t.Poison();
        const int J = n % 4 == 0 ? uniform(600, 699) : uniform(0, 40);
        int W = n % 5 == 0 ? uniform(600, 699) : uniform(0, 60);
        if (n % 50 == 7)
            W = uniform(700, 5000);
        for (int k = 0; k <= J; ++k) {
            for (int c = 0; c < 2; ++c) {
                t.VERTEX[k][c] = static_cast<short>(12 * uniform(0, 40));
                t.VERTEX0[k][c] = static_cast<short>(12 * uniform(0, 40));
            }
        }
        for (int k = 0; k <= std::min(W, kLastEntry); ++k) {
            t.Z[k][0] = static_cast<short>(12 * uniform(0, 40));
            t.Z[k][1] = static_cast<short>(12 * uniform(0, 40));
            t.C[k] = "brfc"[uniform(0, 3)];
            t.I[k] = uniform(-3, J + 3);
        }
        int WW = -1;
        testing::internal::CaptureStderr();
        cr::RepairAndCompleteCircuit(t.VERTEX.get(), t.VERTEX0.get(), t.H.get(), t.Z.get(), t.C.get(), t.I.get(),
                                     t.U.get(), t.E.get(), t.K.get(), J, W, WW);
        const std::string err = testing::internal::GetCapturedStderr();
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", table set " + std::to_string(n));
        ASSERT_GE(W, 0);
        ASSERT_LE(W, kLastEntry);
        ASSERT_GE(WW, 0);
        ASSERT_LE(WW, kLastEntry);
        for (int k = 0; k <= W; ++k) {
            ASSERT_NE(t.U[k][0], kPoison) << k;
            ASSERT_NE(t.E[k], '?') << k;
        }
        if (!err.empty()) {
            ++cut;
            // One line for each cut: the input's last index, the tooth pass,
            // the re-trace; none of them twice.
            std::set<std::string> lines;
            size_t count = 0;
            for (size_t from = 0, end; (end = err.find('\n', from)) != std::string::npos; from = end + 1, ++count)
                lines.insert(err.substr(from, end - from));
            EXPECT_EQ(lines.size(), count) << err;
            EXPECT_LE(count, 3u) << err;
            EXPECT_EQ(err.back(), '\n');
        }
    }
    std::printf("%d of 400 table sets cut\n", cut);
    EXPECT_GT(cut, 0);
}

}  // namespace
