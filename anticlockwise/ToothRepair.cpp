#include "anticlockwise/ToothRepair.h"

#include "anticlockwise/CircuitLists.h"
#include "common/Geometry.h"
#include "common/ListRoutines.h"
#include "common/OffsetWalk.h"
#include "common/TableIndex.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

#include <cstdio>

namespace ar {

namespace {

constexpr char kCarriageReturn = 13;

// Border walks keep left turns and back up over anything else; offset walks
// keep right turns and back up over anything else.
constexpr WalkRule kBorderWalk = {.AppendTurn = kLeftTurn,
                                  .BackTurns = kWalkRight | kWalkReversal | kWalkStraight,
                                  .StopTags = "",
                                  .MaxBack = kAnyNumberBack};
constexpr WalkRule OffsetWalkRule(int MaxBack)
{
    return {.AppendTurn = kRightTurn,
            .BackTurns = kWalkStraight | kWalkLeft | kWalkReversal,
            .StopTags = "",
            .MaxBack = MaxBack};
}

// One leg: from U[k] a border walk along VERTEX starting at VERTEX[K[k]],
// switched onto VERTEX0, then an offset walk, ending at the point (Ex, Ey).
// Returns the leg's last index, or -1 when the leg cannot be built.
int WalkLeg(int k, short Ex, short Ey, int EndIndex, char EndTag, int OffsetMaxBack, const short VERTEX[][2],
            const short VERTEX0[][2], int J, int K[], char E[], short U[][2])
{
    const int first = K[k];
    if (!IndexWithin(first, J) || k + 1 > kLastEntry)
        return -1;
    PutCircuitEntry(U, K, E, k + 1, VERTEX[first][0], VERTEX[first][1], first, 'b');
    CircuitWriting leg{U, K, E, k + 1, false};
    const WalkPoint end = {Ex, Ey, EndIndex, EndTag};
    int last = WalkAlong(VERTEX, J, first, EndIndex, 'b', end, leg, kBorderWalk, k);
    if (last < 0 || leg.Full)
        return -1;

    // Switch onto the offset polygon at the vertex of the point before.
    const int m = K[last - 1];
    if (!IndexWithin(m, J))
        return -1;
    PutCircuitEntry(U, K, E, last, VERTEX0[m][0], VERTEX0[m][1], m, 'r');
    last = WalkAlong(VERTEX0, J, m, EndIndex, 'r', end, leg, OffsetWalkRule(OffsetMaxBack), last - 1);
    if (last < 0 || leg.Full)
        return -1;
    return last;
}

}  // namespace

double Tooth_c(int i, int r, int ToothIndex, int, short ToothVertX, short ToothVertY, const int I[], const char C[],
               const short Z[][2], const short VERTEX[][2], const short VERTEX0[][2], int K[], char E[], short U[][2],
               int& WW, double& length, int J, bool& Built)
{
    Built = false;
    if (!IndexWithin(r, kLastEntry - 1) || !IndexWithin(i + 2LL, kLastEntry))
        return 0.0;

    // First leg, to the tooth point: a single segment when the tooth point
    // lines up with the circuit's first point.
    int k;
    if (ToothVertX == U[0][0] || ToothVertY == U[0][1]) {
        k = r + 1;
        PutCircuitEntry(U, K, E, k, ToothVertX, ToothVertY, ToothIndex, 'c');
    } else {
        // Its offset walk backs up over one point at most.
        k = WalkLeg(r, ToothVertX, ToothVertY, ToothIndex, 'c', 1, VERTEX, VERTEX0, J, K, E, U);
        if (k < 0)
            return 0.0;
    }

    // Second leg, on to the circuit point after the tooth point.
    const short* G = Z[i + 2];
    int s;
    if (G[0] == U[k][0] || G[1] == U[k][1]) {
        if (k + 1 > kLastEntry)
            return 0.0;
        s = k + 1;
        PutCircuitEntry(U, K, E, s, G[0], G[1], I[i + 2], C[i + 2]);
    } else {
        s = WalkLeg(k, G[0], G[1], I[i + 2], C[i + 2], -1, VERTEX, VERTEX0, J, K, E, U);
        if (s < 0)
            return 0.0;
    }

    // A tooth point at the end is taken up by the next pass, from the tooth point on.
    WW = E[s] == 'c' ? k : s;
    length = RouteLength(U, r, s);
    Built = true;
    return 0.0;
}

namespace {

// The circuit while its tooth points are repaired: the polygons [0..J], the
// cleaned circuit Z, I, C [0..Last], the output U, K, E [0..r], and the
// alternative tooth index, which one repaired point hands on to the next.
struct Repair {
    const short (*VERTEX)[2];
    const short (*VERTEX0)[2];
    int J;
    int Xgrid, Ygrid;
    short (*Z)[2];
    int* I;
    char* C;
    int Last;
    short (*U)[2];
    int* K;
    char* E;
    int r;              // last output point
    int ToothIndexBad;  // the index that was not kept, or the one found for this point
    bool haveBad;       // whether anything has set ToothIndexBad in this call
};

// One route through a tooth point: where the next pass goes on, its length,
// and whether it could be built at all.
struct ToothRoute {
    int WW = 0;
    double length = 0.0;
    bool built = false;
};

// Cleans the circuit (repeats dropped) and settles its 'f' tags; the result
// stands in Z, I, C again. Returns its last index.
int CleanAndSettleTags(char t, int J, int W, int Xgrid, int Ygrid, const short VERTEX0[][2], short Z[][2], int I[],
                       char C[], short U[][2], int K[], char E[], int& WW)
{
    WW = 0;
    CleanMultVert(t, J, W, Z, I, C, U, K, E, WW);
    KeepTag_f(t, J, WW, VERTEX0, U, K, E, Z, I, C, Xgrid, Ygrid);
    return WW;
}

// Repair test: a point tagged 'c' one grid step beside, above or below the
// polygon vertex after its own index.
bool NeedsRepair(const Repair& R, int p)
{
    const int ToothIndex = R.I[p];
    return R.C[p] == 'c' && IndexWithin(ToothIndex + 1LL, R.J) &&
           OneGridStepApart(R.Z[p], R.VERTEX[ToothIndex + 1], R.Xgrid, R.Ygrid);
}

bool UseAlternative(Repair& R, int ToothIndexBad)
{
    R.ToothIndexBad = ToothIndexBad;
    R.haveBad = true;
    return true;
}

// The other offset vertex at the tooth of Z[p], first match: the point is the
// polygon vertex two back, or two on, or it lines up with the point after it.
// Without a match the message is shown, a key is waited for, and the index an
// earlier repair left is used; there is none for the first repair of a call,
// and the point then stays as it is (false).
bool FindAlternativeIndex(Repair& R, int p)
{
    const int ToothIndex = R.I[p];
    const short* P = R.Z[p];
    if (IndexWithin(ToothIndex - 2LL, R.J) && SamePoint(P, R.VERTEX[ToothIndex - 2]))
        return UseAlternative(R, ToothIndex - 1);
    if (IndexWithin(ToothIndex + 2LL, R.J) && SamePoint(P, R.VERTEX[ToothIndex + 2]))
        return UseAlternative(R, ToothIndex + 1);
    if (p + 1 <= R.Last && (P[0] == R.Z[p + 1][0] || P[1] == R.Z[p + 1][1]))
        return UseAlternative(R, ToothIndex + 1);

    outtextxy(xtext + 50, ytext, kNoAlternativeMessage);
    std::fprintf(stderr, kNoAlternativeConsoleLine, P[0], P[1]);
    getch();
    return R.haveBad;
}

// Look-ahead from pass i: the point after the tooth point is the offset vertex
// next to a further tooth point, so the route runs on to the point after that.
bool RouteRunsOnePointFurther(const Repair& R, int i)
{
    if (!(i + 2 < R.J && i + 3 <= R.Last))
        return false;
    const char after = R.C[i + 2], further = R.C[i + 3];
    return after != 'c' && after != 'f' && (further == 'c' || further == 'f') && IndexWithin(R.I[i + 3] + 1LL, R.J) &&
           SamePoint(R.Z[i + 2], R.VERTEX0[R.I[i + 3] + 1]);
}

// Builds the route from U[r] through the offset vertex Tooth to Z[e + 2].
ToothRoute BuildRoute(const Repair& R, int e, int Tooth, int Other)
{
    ToothRoute route;
    Tooth_c(e, R.r, Tooth, Other, R.VERTEX0[Tooth][0], R.VERTEX0[Tooth][1], R.I, R.C, R.Z, R.VERTEX, R.VERTEX0, R.K,
            R.E, R.U, route.WW, route.length, R.J, route.built);
    return route;
}

// Measures the route through the tooth point's own offset vertex, then the one
// through the alternative (the later one stays in U). False when either would
// leave the polygons or the tables.
bool MeasureBothRoutes(const Repair& R, int e, int ToothIndex, ToothRoute& first, ToothRoute& second)
{
    if (!IndexWithin(ToothIndex, R.J) || !IndexWithin(R.ToothIndexBad, R.J) || e + 2 > R.Last)
        return false;
    first = BuildRoute(R, e, ToothIndex, R.ToothIndexBad);
    if (!first.built)
        return false;
    second = BuildRoute(R, e, R.ToothIndexBad, ToothIndex);
    return second.built;
}

// The shorter route wins. On a tie the second one wins when, from its tooth
// point through the route's end Z[e + 2] to the point after, the circuit goes
// on turning left or straight, or turns right at a border point; at the
// polygon's end, or without a point after, the first one wins.
bool SecondRouteWins(const Repair& R, int e, const ToothRoute& first, const ToothRoute& second)
{
    if (first.length > second.length)
        return true;
    if (first.length < second.length)
        return false;
    if (!(e + 2 < R.J && e + 3 <= R.Last))
        return false;
    const short* T = R.VERTEX0[R.ToothIndexBad];
    const int a = FunGeAngle2(T[0], T[1], R.Z[e + 2][0], R.Z[e + 2][1], R.Z[e + 3][0], R.Z[e + 3][1]);
    return a == kLeftTurn || a == kStraight || (a == kRightTurn && R.C[e + 2] == 'b');
}

// The circuit tables take the kept offset vertex as the tooth point Z[p].
void KeepToothPoint(Repair& R, int p, int Tooth)
{
    PutCircuitEntry(R.Z, R.I, R.C, p, R.VERTEX0[Tooth][0], R.VERTEX0[Tooth][1], Tooth, 'c');
}

// Keeps the chosen route in the output; the index not kept becomes the
// alternative for a later repair.
void KeepChosenRoute(Repair& R, int p, int e, int ToothIndex, bool keepSecond, const ToothRoute& second)
{
    if (keepSecond) {
        // The second route was built last: it stands in U already.
        KeepToothPoint(R, p, R.ToothIndexBad);
        R.r = second.WW;
        R.ToothIndexBad = ToothIndex;
    } else {
        KeepToothPoint(R, p, ToothIndex);
        R.r = BuildRoute(R, e, ToothIndex, R.ToothIndexBad).WW;
    }
}

// Repairs the tooth point Z[i + 1] when both routes can be built. Taken
// receives how many circuit points after it the repair took up as well.
bool RepairToothPoint(Repair& R, int i, int& taken)
{
    const int p = i + 1;
    const int ToothIndex = R.I[p];
    const int further = RouteRunsOnePointFurther(R, i) ? 1 : 0;
    const int e = i + further;  // the route ends at Z[e + 2]

    ToothRoute first, second;
    if (!MeasureBothRoutes(R, e, ToothIndex, first, second))
        return false;
    KeepChosenRoute(R, p, e, ToothIndex, SecondRouteWins(R, e, first, second), second);

    // The route's end is in the output already unless it is a tooth point itself.
    taken = further + (R.C[e + 2] != 'c' ? 1 : 0);
    return true;
}

// Appends Z[p] to the output as it is; false, with one line on stderr, when
// the output is full.
bool CopyPointUnchanged(Repair& R, int p)
{
    if (R.r + 1 > kLastEntry) {
        ReportCircuitCut("tooth-repaired circuit");
        return false;
    }
    ++R.r;
    PutCircuitEntry(R.U, R.K, R.E, R.r, R.Z[p][0], R.Z[p][1], R.I[p], R.C[p]);
    return true;
}

}  // namespace

int RepairVertex(char t, int J, int Xgrid, int Ygrid, int W, short VERTEX[][2], short VERTEX0[][2], short Z[][2],
                 int I[], char C[], short U[][2], int K[], char E[], int& WW)
{
    if (t == kCarriageReturn || J <= 0)
        return 0;
    J = GuardLastIndex(J, {.Routine = "RepairVertex"});

    const int Last = CleanAndSettleTags(t, J, W, Xgrid, Ygrid, VERTEX0, Z, I, C, U, K, E, WW);
    if (Last < 0)
        return 0;

    Repair R{.VERTEX = VERTEX,
             .VERTEX0 = VERTEX0,
             .J = J,
             .Xgrid = Xgrid,
             .Ygrid = Ygrid,
             .Z = Z,
             .I = I,
             .C = C,
             .Last = Last,
             .U = U,
             .K = K,
             .E = E,
             .r = 0,
             .ToothIndexBad = 0,
             .haveBad = false};
    PutCircuitEntry(U, K, E, 0, Z[0][0], Z[0][1], I[0], C[0]);
    for (int i = 0; i < Last;) {
        const int p = i + 1;
        int taken = 0;  // points after p that a repair took up too
        const bool repaired = NeedsRepair(R, p) && FindAlternativeIndex(R, p) && RepairToothPoint(R, i, taken);
        if (!repaired && !CopyPointUnchanged(R, p))
            break;
        i += 1 + taken;
    }

    WW = R.r;
    return 0;
}

}  // namespace ar
