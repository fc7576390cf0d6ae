// Tooth repair: the two routes through a tooth point, the choice between them,
// the missing-alternative message, and the walk both programs build routes with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "anticlockwise/ToothRepair.h"
#include "common/ListRoutines.h"
#include "common/OffsetWalk.h"
#include "common/Tables.h"
#include "kit/bgikit.h"
#include "kit/headless.h"
#include "tests/support/CircuitTables.h"

namespace {

using circuittest::Circuit;
using circuittest::kPoison;
using circuittest::Polygon;
using circuittest::Pt;
using circuittest::Show;

// The tooth polygon turned back, its offset polygon and its circuit, as the
// circuit completion hands them to the repair.
struct ToothCase {
    int J = 8;
    Polygon vertex, vertex0;
    Circuit in, out;
    int W = 7;

    ToothCase()
    {
        vertex.Set(
            {{400, 300}, {100, 300}, {100, 100}, {200, 100}, {200, 60}, {212, 60}, {212, 100}, {400, 100}, {400, 300}});
        vertex0.Set(
            {{388, 288}, {112, 288}, {112, 112}, {212, 112}, {212, 72}, {200, 72}, {200, 112}, {388, 112}, {388, 288}});
        SetCircuit({{388, 288, 'b', 0},
                    {112, 288, 'r', 1},
                    {112, 112, 'r', 2},
                    {200, 100, 'b', 3},
                    {212, 72, 'f', 4},
                    {212, 100, 'b', 6},
                    {388, 112, 'r', 7},
                    {388, 288, 'r', 8}});
    }
    void SetCircuit(const std::vector<Pt>& pts)
    {
        in.Set(pts);
        W = static_cast<int>(pts.size()) - 1;
    }
    int Run(char t = 'a')
    {
        int WW = -99;
        ar::RepairVertex(t, J, 12, 12, W, vertex.P.get(), vertex0.P.get(), in.Z.get(), in.I.get(), in.C.get(),
                         out.Z.get(), out.I.get(), out.C.get(), WW);
        return WW;
    }
};

const std::vector<Pt> kRepairedTooth{{388, 288, 'b', 0}, {112, 288, 'r', 1}, {112, 112, 'r', 2}, {200, 100, 'b', 3},
                                     {200, 72, 'c', 5},  {212, 100, 'b', 6}, {388, 112, 'r', 7}, {388, 288, 'r', 8}};

class ToothRepair : public testing::Test {
protected:
    void SetUp() override
    {
        kit::HeadlessReset();
        initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
        kit::ClearCalls();
    }
};

TEST_F(ToothRepair, EqualRoutesKeepTheSecondWhenTheCircuitGoesOnTurningLeft)
{
    ToothCase c;
    kit::SetKeyScript(std::vector<int>{'k'});
    const int WW = c.Run();

    EXPECT_EQ(WW, 7);
    EXPECT_EQ(Show(c.out.Get(WW)), Show(kRepairedTooth));
    // The circuit tables hold the kept tooth point too.
    EXPECT_EQ(Show(c.in.Get(7)), Show(kRepairedTooth));
    EXPECT_TRUE(kit::CallsNamed("outtextxy").empty());
    EXPECT_TRUE(kit::CallsNamed("getch").empty());
    EXPECT_EQ(kit::KeysLeft(), 1);
}

TEST_F(ToothRepair, BothRoutesThroughTheToothMeasureTheSame)
{
    ToothCase c;
    c.in.Set({{388, 288, 'b', 0}, {112, 288, 'r', 1}, {112, 112, 'r', 2}, {200, 100, 'b', 3}});
    for (int k = 0; k <= 3; ++k) {
        c.out.Z[k][0] = c.in.Z[k][0];
        c.out.Z[k][1] = c.in.Z[k][1];
        c.out.I[k] = c.in.I[k];
        c.out.C[k] = c.in.C[k];
    }
    c.in.Set({{388, 288, 'b', 0},
              {112, 288, 'r', 1},
              {112, 112, 'r', 2},
              {200, 100, 'b', 3},
              {212, 72, 'c', 4},
              {212, 100, 'b', 6}});
    const double expected = 28.0 + std::sqrt(928.0);

    int WW = 0;
    double length = 0.0;
    bool built = false;
    EXPECT_EQ(ar::Tooth_c(3, 3, 4, 5, 212, 72, c.in.I.get(), c.in.C.get(), c.in.Z.get(), c.vertex.P.get(),
                          c.vertex0.P.get(), c.out.I.get(), c.out.C.get(), c.out.Z.get(), WW, length, c.J, built),
              0.0);
    EXPECT_TRUE(built);
    EXPECT_EQ(WW, 5);
    EXPECT_EQ(length, expected);
    EXPECT_EQ(Show(c.out.Get(5)), Show({{388, 288, 'b', 0},
                                        {112, 288, 'r', 1},
                                        {112, 112, 'r', 2},
                                        {200, 100, 'b', 3},
                                        {212, 72, 'c', 4},
                                        {212, 100, 'b', 6}}));

    WW = 0;
    length = 0.0;
    built = false;
    ar::Tooth_c(3, 3, 5, 4, 200, 72, c.in.I.get(), c.in.C.get(), c.in.Z.get(), c.vertex.P.get(), c.vertex0.P.get(),
                c.out.I.get(), c.out.C.get(), c.out.Z.get(), WW, length, c.J, built);
    EXPECT_TRUE(built);
    EXPECT_EQ(WW, 5);
    EXPECT_EQ(length, expected);
    EXPECT_EQ(Show(c.out.Get(5)), Show({{388, 288, 'b', 0},
                                        {112, 288, 'r', 1},
                                        {112, 112, 'r', 2},
                                        {200, 100, 'b', 3},
                                        {200, 72, 'c', 5},
                                        {212, 100, 'b', 6}}));
}

TEST_F(ToothRepair, RouteEndingAtAToothPointHandsBackTheToothPoint)
{
    ToothCase c;
    for (int k = 0; k <= 3; ++k) {
        c.out.Z[k][0] = c.in.Z[k][0];
        c.out.Z[k][1] = c.in.Z[k][1];
        c.out.I[k] = c.in.I[k];
        c.out.C[k] = c.in.C[k];
    }
    c.in.C[5] = 'c';  // the route's end is a tooth point itself
    int WW = 0;
    double length = 0.0;
    bool built = false;
    ar::Tooth_c(3, 3, 4, 5, 212, 72, c.in.I.get(), c.in.C.get(), c.in.Z.get(), c.vertex.P.get(), c.vertex0.P.get(),
                c.out.I.get(), c.out.C.get(), c.out.Z.get(), WW, length, c.J, built);
    EXPECT_TRUE(built);
    EXPECT_EQ(WW, 4);
    EXPECT_EQ(length, 28.0 + std::sqrt(928.0));  // the second leg still counts
    EXPECT_EQ(c.out.Z[5][1], 100);
}

TEST_F(ToothRepair, ToothPointInLineWithTheFirstPointIsLinkedDirectly)
{
    ToothCase c;
    for (int k = 0; k <= 3; ++k) {
        c.out.Z[k][0] = c.in.Z[k][0];
        c.out.Z[k][1] = c.in.Z[k][1];
        c.out.I[k] = c.in.I[k];
        c.out.C[k] = c.in.C[k];
    }
    c.out.Z[0][0] = 205;  // T = (205, 72) has the first point's x
    int WW = 0;
    double length = 0.0;
    bool built = false;
    ar::Tooth_c(3, 3, 4, 5, 205, 72, c.in.I.get(), c.in.C.get(), c.in.Z.get(), c.vertex.P.get(), c.vertex0.P.get(),
                c.out.I.get(), c.out.C.get(), c.out.Z.get(), WW, length, c.J, built);
    EXPECT_TRUE(built);
    // (200, 100) -> (205, 72) diagonal, then on to (212, 100) by the walks.
    EXPECT_EQ(c.out.Z[4][0], 205);
    EXPECT_EQ(c.out.Z[4][1], 72);
    EXPECT_EQ(c.out.C[4], 'c');
    EXPECT_EQ(c.out.I[4], 4);
    EXPECT_EQ(c.out.Z[WW][0], 212);
    EXPECT_EQ(c.out.Z[WW][1], 100);
}

TEST_F(ToothRepair, RouteAcrossTheWholeCoordinateRangeMeasuresItsTrueLength)
{
    // Both legs are direct links: 60000 pixels along y = 0, then 12 down.
    ToothCase c;
    c.out.Z[0][0] = -30000;
    c.out.Z[0][1] = 0;
    c.out.I[0] = 0;
    c.out.C[0] = 'b';
    c.in.Z[2][0] = 30000;
    c.in.Z[2][1] = 12;
    c.in.I[2] = 6;
    c.in.C[2] = 'b';
    int WW = 0;
    double length = 0.0;
    bool built = false;
    ar::Tooth_c(0, 0, 4, 5, 30000, 0, c.in.I.get(), c.in.C.get(), c.in.Z.get(), c.vertex.P.get(), c.vertex0.P.get(),
                c.out.I.get(), c.out.C.get(), c.out.Z.get(), WW, length, c.J, built);
    EXPECT_TRUE(built);
    EXPECT_EQ(WW, 2);
    EXPECT_EQ(length, 60012.0);
}

// Routes that cannot be built: Tooth_c says so through Built and leaves WW
// and length alone; the output up to U[r] stays as it was.
struct UnbuiltRoute {
    const char* what;
    int i, r;
    void (*prepare)(ToothCase&);
};

void PrintTo(const UnbuiltRoute& u, std::ostream* os)
{
    *os << u.what;
}

class ToothRouteNotBuilt : public ToothRepair, public testing::WithParamInterface<UnbuiltRoute> {};

TEST_P(ToothRouteNotBuilt, SaysSoAndLeavesTheResultsAlone)
{
    const UnbuiltRoute& u = GetParam();
    ToothCase c;
    for (int k = 0; k <= 3; ++k)
        PutCircuitEntry(c.out.Z.get(), c.out.I.get(), c.out.C.get(), k, c.in.Z[k][0], c.in.Z[k][1], c.in.I[k],
                        c.in.C[k]);
    u.prepare(c);
    const std::string before = Show(c.out.Get(3));
    int WW = -7;
    double length = -7.0;
    bool built = true;
    EXPECT_EQ(ar::Tooth_c(u.i, u.r, 4, 5, 212, 72, c.in.I.get(), c.in.C.get(), c.in.Z.get(), c.vertex.P.get(),
                          c.vertex0.P.get(), c.out.I.get(), c.out.C.get(), c.out.Z.get(), WW, length, c.J, built),
              0.0);
    EXPECT_FALSE(built);
    EXPECT_EQ(WW, -7);
    EXPECT_EQ(length, -7.0);
    if (u.r >= 3)
        EXPECT_EQ(Show(c.out.Get(3)), before);
}

INSTANTIATE_TEST_SUITE_P(OutsideThePolygonsOrTables, ToothRouteNotBuilt,
                         testing::Values(
                             // The worked tooth's first route, built, with one thing changed each.
                             UnbuiltRoute{"LastOutputPointAtTheTablesEnd", 3, kLastEntry, [](ToothCase&) {}},
                             UnbuiltRoute{"RouteEndPastTheTablesEnd", kLastEntry - 1, 3, [](ToothCase&) {}},
                             UnbuiltRoute{"PointBeforeNamesNoVertex", 3, 3, [](ToothCase& c) { c.out.I[3] = -1; }},
                             UnbuiltRoute{"PolygonEndsBeforeTheRoutesStart", 3, 3, [](ToothCase& c) { c.J = 2; }},
                             // The route's end no longer lines up with the tooth point, and the
                             // walk to it would need the polygon vertex after the last.
                             UnbuiltRoute{"SecondLegWalksPastThePolygon", 3, 3,
                                          [](ToothCase& c) {
                                              c.in.Z[5][0] = 300;
                                              c.in.I[5] = c.J + 2;
                                          }},
                             // The tooth point lines up with the first point and takes the last
                             // entry; the route's end would need the entry after it.
                             UnbuiltRoute{"SecondLegPastTheTablesEnd", 3, kLastEntry - 1,
                                          [](ToothCase& c) {
                                              c.out.Z[0][0] = 212;
                                              c.out.Z[kLastEntry - 1][0] = 200;
                                              c.out.Z[kLastEntry - 1][1] = 100;
                                          }}),
                         [](const testing::TestParamInfo<UnbuiltRoute>& info) { return std::string(info.param.what); });

TEST_F(ToothRepair, MissingAlternativeShowsTheMessageWaitsForOneKeyAndKeepsThePoint)
{
    // Without (212, 100) the tooth point lines up with nothing after it.
    ToothCase c;
    c.SetCircuit({{388, 288, 'b', 0},
                  {112, 288, 'r', 1},
                  {112, 112, 'r', 2},
                  {200, 100, 'b', 3},
                  {212, 72, 'f', 4},
                  {388, 112, 'r', 7},
                  {388, 288, 'r', 8}});
    setcolor(LIGHTCYAN);
    settextstyle(8, HORIZ_DIR, 3);
    kit::SetKeyScript(std::vector<int>{'x', 'y'});
    kit::ClearCalls();

    const int WW = c.Run();

    const auto texts = kit::CallsNamed("outtextxy");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, " ToothIndex not defined - Error occured\n");
    ASSERT_GE(texts[0].args.size(), 2u);
    EXPECT_EQ(texts[0].args[0], 62);
    EXPECT_EQ(texts[0].args[1], 12);
    EXPECT_EQ(kit::KeysLeft(), 1);
    EXPECT_EQ(kit::ReadsPastScript(), 0);

    // The message first, then the key wait; nothing changes colour or style.
    const auto& calls = kit::Calls();
    const auto text = std::find_if(calls.begin(), calls.end(), [](const kit::Call& k) { return k.op == "outtextxy"; });
    const auto key = std::find_if(calls.begin(), calls.end(), [](const kit::Call& k) { return k.op == "getch"; });
    ASSERT_NE(key, calls.end());
    EXPECT_LT(text - calls.begin(), key - calls.begin());
    EXPECT_TRUE(kit::CallsNamed("setcolor").empty());
    EXPECT_TRUE(kit::CallsNamed("settextstyle").empty());
    EXPECT_EQ(kit::CurrentColor(), LIGHTCYAN);
    EXPECT_EQ(kit::CurrentFont(), 8);
    EXPECT_EQ(kit::CurrentTextSize(), 3);
    EXPECT_GT(kit::CountPixels(LIGHTCYAN), 0);

    // The point stays as it is (settled to 'c').
    EXPECT_EQ(WW, 6);
    EXPECT_EQ(Show(c.out.Get(WW)), Show({{388, 288, 'b', 0},
                                         {112, 288, 'r', 1},
                                         {112, 112, 'r', 2},
                                         {200, 100, 'b', 3},
                                         {212, 72, 'c', 4},
                                         {388, 112, 'r', 7},
                                         {388, 288, 'r', 8}}));
}

TEST_F(ToothRepair, LaterMissingAlternativeUsesTheIndexThatLostBefore)
{
    // The worked tooth, then a point 12 below (400, 100) that lines up with nothing.
    ToothCase c;
    c.SetCircuit({{388, 288, 'b', 0},
                  {112, 288, 'r', 1},
                  {112, 112, 'r', 2},
                  {200, 100, 'b', 3},
                  {212, 72, 'f', 4},
                  {212, 100, 'b', 6},
                  {388, 112, 'r', 7},
                  {400, 112, 'c', 6},
                  {388, 288, 'r', 8}});
    kit::SetKeyScript(std::vector<int>{'x', 'y'});
    const int WW = c.Run();

    EXPECT_EQ(kit::CallsNamed("outtextxy").size(), 1u);
    EXPECT_EQ(kit::KeysLeft(), 1);
    // The first tooth as in the worked case. The second one was repaired with
    // the index 4 that lost there (without it the point would stay as it is):
    // both routes start past both tooth indices, so neither reaches its tooth
    // point, they measure the same, and at the polygon's end the first one stays.
    EXPECT_EQ(WW, 8);
    std::vector<Pt> expected(kRepairedTooth.begin(), kRepairedTooth.end() - 1);
    expected.push_back({388, 112, 'r', 7});
    expected.push_back({388, 288, 'r', 8});
    EXPECT_EQ(Show(c.out.Get(WW)), Show(expected));
    // The circuit tables hold the kept tooth point.
    EXPECT_EQ(Show({c.in.Get(7)[7]}), Show({{200, 112, 'c', 6}}));
}

TEST_F(ToothRepair, CarriageReturnOrNoPolygonDoesNothing)
{
    for (int J : {8, 0, -1}) {
        ToothCase c;
        c.J = J;
        const int WW = c.Run(J == 8 ? '\r' : 'a');
        EXPECT_EQ(WW, -99);
        EXPECT_EQ(c.out.Z[0][0], kPoison);
        EXPECT_EQ(c.in.C[4], 'f');
    }
}

// Boundary inputs whose repair would read outside the written entries: the
// point stays as it is, and nothing outside the tables is touched.
struct GuardCase {
    const char* name;
    void (*prepare)(ToothCase&);
    std::vector<Pt> expected;
    int messages;
};

void PrintTo(const GuardCase& g, std::ostream* os)
{
    *os << g.name;
}

class ToothGuards : public ToothRepair, public testing::WithParamInterface<GuardCase> {};

TEST_P(ToothGuards, KeepThePointAndStayInsideTheTables)
{
    const GuardCase& g = GetParam();
    ToothCase c;
    g.prepare(c);
    kit::SetKeyScript(std::vector<int>{'x', 'y', 'z'});
    const int WW = c.Run();
    EXPECT_EQ(Show(c.out.Get(WW)), Show(g.expected));
    EXPECT_EQ(static_cast<int>(kit::CallsNamed("outtextxy").size()), g.messages);
    EXPECT_EQ(kit::KeysLeft(), 3 - g.messages);
}

std::vector<Pt> WithPoint(std::vector<Pt> pts, size_t at, Pt p)
{
    pts[at] = p;
    return pts;
}

INSTANTIATE_TEST_SUITE_P(
    BoundaryInputs, ToothGuards,
    testing::Values(
        // The vertex after the tooth's index lies past the polygon; the entry there would match.
        GuardCase{"VertexAfterIndexPastThePolygon",
                  [](ToothCase& c) {
                      c.in.I[4] = 8;
                      c.vertex.P[9][0] = 212;
                      c.vertex.P[9][1] = 60;
                  },
                  WithPoint(kRepairedTooth, 4, {212, 72, 'c', 8}), 0},
        // A tooth index at the tables' last entry: the vertex after it is past the tables.
        GuardCase{"ToothIndexAtTheTablesEnd", [](ToothCase& c) { c.in.I[4] = kLastEntry; },
                  WithPoint(kRepairedTooth, 4, {212, 72, 'c', kLastEntry}), 0},
        // A tooth index of -1: its offset vertex does not exist.
        GuardCase{"ToothIndexBelowThePolygon",
                  [](ToothCase& c) {
                      c.SetCircuit({{388, 288, 'b', 0},
                                    {112, 288, 'r', 1},
                                    {412, 300, 'c', -1},
                                    {412, 100, 'b', 7},
                                    {388, 288, 'r', 8}});
                  },
                  {{388, 288, 'b', 0}, {112, 288, 'r', 1}, {412, 300, 'c', -1}, {412, 100, 'b', 7}, {388, 288, 'r', 8}},
                  0},
        // Two vertices on from the index lies past the polygon; the entry there would give an alternative.
        GuardCase{"SecondVertexOnPastThePolygon",
                  [](ToothCase& c) {
                      c.SetCircuit({{388, 288, 'b', 0},
                                    {112, 288, 'r', 1},
                                    {400, 312, 'c', 7},
                                    {376, 200, 'b', 3},
                                    {388, 288, 'r', 8}});
                      c.vertex.P[9][0] = 400;
                      c.vertex.P[9][1] = 312;
                  },
                  {{388, 288, 'b', 0}, {112, 288, 'r', 1}, {400, 312, 'c', 7}, {376, 200, 'b', 3}, {388, 288, 'r', 8}},
                  1},
        // Two vertices back from the index lies before the polygon.
        GuardCase{"SecondVertexBackBeforeThePolygon",
                  [](ToothCase& c) {
                      c.SetCircuit({{388, 288, 'b', 0}, {112, 100, 'c', 1}, {300, 200, 'b', 3}, {388, 288, 'r', 8}});
                  },
                  {{388, 288, 'b', 0}, {112, 100, 'c', 1}, {300, 200, 'b', 3}, {388, 288, 'r', 8}},
                  1},
        // The tooth point is the circuit's last point; the entry after it would line up.
        GuardCase{"ToothPointAtTheCircuitsEnd",
                  [](ToothCase& c) {
                      c.SetCircuit({{388, 288, 'b', 0},
                                    {112, 288, 'r', 1},
                                    {112, 112, 'r', 2},
                                    {200, 100, 'b', 3},
                                    {212, 72, 'c', 4}});
                      c.in.Z[5][0] = 212;
                      c.in.Z[5][1] = 500;
                  },
                  {{388, 288, 'b', 0}, {112, 288, 'r', 1}, {112, 112, 'r', 2}, {200, 100, 'b', 3}, {212, 72, 'c', 4}},
                  1},
        // The point before the tooth names no vertex, so neither route has a start.
        GuardCase{"PointBeforeNamesNoVertex",
                  [](ToothCase& c) {
                      c.in.C[3] = 'r';
                      c.in.I[3] = -1;
                  },
                  {{388, 288, 'b', 0},
                   {112, 288, 'r', 1},
                   {112, 112, 'r', 2},
                   {200, 100, 'r', -1},
                   {212, 72, 'c', 4},
                   {212, 100, 'b', 6},
                   {388, 112, 'r', 7},
                   {388, 288, 'r', 8}},
                  0},
        // The look-ahead's offset vertex lies past the polygon; the entry there would match.
        GuardCase{"LookAheadPastTheOffsetPolygon",
                  [](ToothCase& c) {
                      c.in.C[6] = 'f';
                      c.in.I[6] = 8;
                      c.vertex0.P[9][0] = 212;
                      c.vertex0.P[9][1] = 100;
                  },
                  WithPoint(kRepairedTooth, 6, {388, 112, 'c', 8}), 0},
        // Equal routes at the circuit's end: the point after the route's end
        // does not exist, so the first route stays; the entry there would keep the second.
        GuardCase{"TieWithoutAPointAfterTheRoute",
                  [](ToothCase& c) {
                      c.SetCircuit({{388, 288, 'b', 0},
                                    {112, 288, 'r', 1},
                                    {112, 112, 'r', 2},
                                    {200, 100, 'b', 3},
                                    {212, 72, 'f', 4},
                                    {212, 100, 'b', 6}});
                      c.in.Z[6][0] = 388;
                      c.in.Z[6][1] = 112;
                  },
                  {{388, 288, 'b', 0},
                   {112, 288, 'r', 1},
                   {112, 112, 'r', 2},
                   {200, 100, 'b', 3},
                   {212, 72, 'c', 4},
                   {212, 100, 'b', 6}},
                  0}),
    [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

TEST_F(ToothRepair, FullTablesAreNeverWrittenPast)
{
    ToothCase c;
    std::vector<Pt> pts;
    for (int k = 0; k < kTableSize; ++k)
        pts.push_back({static_cast<short>(12 * ((k + 1) / 2)), static_cast<short>(12 * (k / 2)), 'b', 3});
    c.SetCircuit(pts);
    EXPECT_EQ(c.Run(), kLastEntry);
    EXPECT_EQ(Show(c.out.Get(kLastEntry)), Show(pts));

    testing::internal::CaptureStderr();
    c.W = 900;
    EXPECT_EQ(c.Run(), kLastEntry);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Random circuits over random polygons, tags and indices included: the
// repair ends, and stays inside the tables (the sanitizer build checks every access).
TEST_F(ToothRepair, RandomCircuitsStayInsideTheTables)
{
    std::mt19937 random(20240611);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const char tags[] = {'b', 'r', 'f', 'c'};
    int changed = 0;
    testing::internal::CaptureStderr();  // big circuits may be cut, each with its line
    for (int run = 0; run < 20000; ++run) {
        ToothCase c;
        const bool big = run % 100 == 0;
        c.J = big ? pick(600, kLastEntry) : pick(1, 16);
        for (int k = 0; k <= c.J; ++k) {
            c.vertex.P[k][0] = static_cast<short>(12 * pick(0, 12));
            c.vertex.P[k][1] = static_cast<short>(12 * pick(0, 12));
            c.vertex0.P[k][0] = static_cast<short>(c.vertex.P[k][0] + 12 * pick(-1, 1));
            c.vertex0.P[k][1] = static_cast<short>(c.vertex.P[k][1] + 12 * pick(-1, 1));
        }
        c.W = big ? pick(600, kLastEntry) : pick(0, 24);
        for (int k = 0; k <= c.W; ++k) {
            const int n = pick(0, c.J);
            const int from = pick(0, 2);
            const short* src = from == 0 ? c.vertex.P[n] : c.vertex0.P[n];
            c.in.Z[k][0] = from == 2 ? static_cast<short>(src[0] + 12 * pick(-1, 1)) : src[0];
            c.in.Z[k][1] = from == 2 ? static_cast<short>(src[1] + 12 * pick(-1, 1)) : src[1];
            c.in.C[k] = tags[pick(0, 3)];
            c.in.I[k] = pick(0, 9) == 0 ? pick(-3, c.J + 5) : n;
        }
        kit::SetKeyScript(std::vector<int>{'k'});
        const int WW = c.Run();
        ASSERT_GE(WW, 0) << run;
        ASSERT_LE(WW, kLastEntry) << run;
        changed += Show(c.out.Get(WW)) != Show(c.in.Get(WW));
    }
    testing::internal::GetCapturedStderr();
    EXPECT_GT(changed, 100);  // routes were really built
}

// The walk with the clockwise program's settings: along the offset polygon,
// backing up over straight, left and reversal turns, never over a stop tag.
TEST(OffsetWalk, ClockwiseToothMeasureKeepsOnlyRightTurnsAndStopsAtTheTooth)
{
    Circuit u;
    Polygon v0;
    v0.Set({{0, 0},
            {0, 0},
            {0, 0},
            {0, 0},
            {396, 512},
            {396, 500},
            {408, 500},
            {408, 488},
            {396, 488},
            {396, 500},
            {408, 500},
            {408, 512}});
    const int r = 4;
    u.Z[r][0] = 384;
    u.Z[r][1] = 500;
    u.C[r] = 'b';
    u.I[r] = 4;
    const int back = kWalkStraight | kWalkLeft | kWalkReversal;
    const WalkRule toTooth = {.AppendTurn = kRightTurn, .BackTurns = back, .StopTags = "f", .MaxBack = kAnyNumberBack};
    const WalkRule fromTooth = {
        .AppendTurn = kRightTurn, .BackTurns = back, .StopTags = "fc", .MaxBack = kAnyNumberBack};
    CircuitWriting out{u.Z.get(), u.I.get(), u.C.get(), 0, false};

    for (int tooth : {8, 7}) {
        int k = r + 1;
        u.Z[k][0] = v0.P[4][0];
        u.Z[k][1] = v0.P[4][1];
        u.I[k] = 4;
        u.C[k] = 'r';
        out.Last = k;
        k = WalkAlong(v0.P.get(), 11, 4, tooth, 'r', {v0.P[tooth][0], v0.P[tooth][1], tooth, 'c'}, out, toTooth, r);
        const int p = u.I[k];
        u.Z[k + 1][0] = v0.P[p][0];
        u.Z[k + 1][1] = v0.P[p][1];
        u.I[k + 1] = p;
        u.C[k + 1] = 'r';
        out.Last = k + 1;
        k = WalkAlong(v0.P.get(), 11, p, 11, 'r', {420, 500, 11, 'b'}, out, fromTooth, r);
        EXPECT_FALSE(out.Full);
        ASSERT_EQ(k, 6) << tooth;
        EXPECT_EQ(Show(u.Get(6)).substr(Show(u.Get(3)).size()),
                  Show({{384, 500, 'b', 4}, {v0.P[tooth][0], v0.P[tooth][1], 'c', tooth}, {420, 500, 'b', 11}}));
    }
}

TEST(OffsetWalk, BacksUpAtMostAsFarAsAllowed)
{
    // A straight run along y = 0 offered (24, -12): a left turn at its end and
    // at every point before it.
    auto run = [](int maxBack, int floor, const char* stopTags) {
        Circuit u;
        u.Set({{0, 0, 'r', 0}, {12, 0, 'r', 1}, {24, 0, 'f', 2}, {36, 0, 'r', 3}});
        CircuitWriting out{u.Z.get(), u.I.get(), u.C.get(), 3, false};
        const WalkRule rule = {.AppendTurn = kRightTurn,
                               .BackTurns = kWalkStraight | kWalkLeft | kWalkReversal,
                               .StopTags = stopTags,
                               .MaxBack = maxBack};
        return OfferToWalk(out, {24, -12, 9, 'x'}, rule, floor);
    };
    EXPECT_EQ(run(-1, 0, ""), 1);   // back to just after the floor
    EXPECT_EQ(run(1, 0, ""), 2);    // one point before the last at most
    EXPECT_EQ(run(-1, 2, ""), 3);   // the floor is never removed
    EXPECT_EQ(run(-1, 0, "f"), 3);  // nor a point with a stop tag
    // Turns outside the back-tracking set stop it: only the last point goes.
    Circuit u;
    u.Set({{0, 0, 'r', 0}, {12, 0, 'r', 1}, {24, 0, 'r', 2}, {36, 0, 'r', 3}});
    CircuitWriting out{u.Z.get(), u.I.get(), u.C.get(), 3, false};
    EXPECT_EQ(OfferToWalk(out, {24, -12, 9, 'x'}, {kRightTurn, kWalkStraight, "", kAnyNumberBack}, 0), 3);
    EXPECT_EQ(Show(u.Get(3)), Show({{0, 0, 'r', 0}, {12, 0, 'r', 1}, {24, 0, 'r', 2}, {24, -12, 'x', 9}}));
    // A right turn appends.
    out.Last = 3;
    EXPECT_EQ(OfferToWalk(out, {36, -12, 10, 'y'}, {kRightTurn, kWalkLeft, "", kAnyNumberBack}, 0), 4);
    EXPECT_EQ(u.Z[4][0], 36);
    EXPECT_EQ(u.C[4], 'y');
}

TEST(OffsetWalk, FullTableDropsThePointAndSaysSo)
{
    Circuit u;
    u.Z[kLastEntry - 1][0] = 0;
    u.Z[kLastEntry - 1][1] = 0;
    u.Z[kLastEntry][0] = 12;
    u.Z[kLastEntry][1] = 0;
    CircuitWriting out{u.Z.get(), u.I.get(), u.C.get(), kLastEntry, false};
    // (0,0) -> (12,0) -> (12,12) turns right on screen: it would be appended.
    const int k =
        OfferToWalk(out, {12, 12, 5, 'r'}, {kRightTurn, kWalkStraight | kWalkLeft, "", kAnyNumberBack}, kLastEntry - 1);
    EXPECT_EQ(k, kLastEntry);
    EXPECT_TRUE(out.Full);
    EXPECT_EQ(u.Z[kLastEntry][1], 0);

    // Candidates past the list's written entries are refused before anything is offered.
    Polygon list;
    out.Full = false;
    const WalkRule rule = {kRightTurn, kWalkStraight, "", kAnyNumberBack};
    EXPECT_EQ(WalkAlong(list.P.get(), 5, 2, 9, 'r', {1, 1, 9, 'r'}, out, rule, 0), -1);
    EXPECT_EQ(WalkAlong(list.P.get(), 5, -3, 2, 'r', {1, 1, 2, 'r'}, out, rule, 0), -1);
    EXPECT_EQ(WalkAlong(list.P.get(), 5, 4, 4, 'r', {1, 1, 4, 'r'}, out, rule, 0), kLastEntry);
    EXPECT_FALSE(out.Full);
}

}  // namespace
