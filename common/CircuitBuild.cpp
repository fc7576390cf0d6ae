#include "common/CircuitBuild.h"

#include <cstdlib>

#include "common/Geometry.h"
#include "common/ListRoutines.h"
#include "common/TableIndex.h"
#include "common/Tables.h"

namespace {

// Turn code of the path a -> b -> p at b (FunGeAngle2).
int TurnThrough(const short* a, const short* b, const short* p)
{
    return FunGeAngle2(a[0], a[1], b[0], b[1], p[0], p[1]);
}

void Copy(short* to, const short* from)
{
    to[0] = from[0];
    to[1] = from[1];
}

// The circuit while it is built: its tables, the index of its last point,
// the pass it is in, and whether it has run out of table entries.
struct Build {
    const CircuitSettings& Circuit;
    const short (*VERTEX)[2];
    const short (*VERTEX0)[2];
    int J;
    short (*Z)[2];
    char* C;
    int* I;
    short (*H)[2];  // companion point of each circuit point
    int j;          // last circuit point
    int q;          // polygon vertex the pass starts from
    int taken;      // offset vertex most recently taken into a companion point
    bool full;
};

void Put(Build& b, int n, const short* p, char tag, int index, const short* companion)
{
    Copy(b.Z[n], p);
    b.C[n] = tag;
    b.I[n] = index;
    Copy(b.H[n], companion);
}

// Appends a point after the last one; false, with the construction marked
// full (one line on stderr the first time), when that would go past the
// tables' last entry.
bool Append(Build& b, const short* p, char tag, int index, const short* companion)
{
    if (b.j + 1 > kLastEntry) {
        if (!b.full)
            ReportCircuitCut("circuit");
        b.full = true;
        return false;
    }
    ++b.j;
    Put(b, b.j, p, tag, index, companion);
    return true;
}

// A border point: polygon vertex k with its offset vertex as companion.
bool AppendVertex(Build& b, int k)
{
    return Append(b, b.VERTEX[k], 'b', k, b.VERTEX0[k]);
}

// Takes into the companion point every offset vertex first..q at which the
// line from `from` through the companion runs straight on or turns right.
void ScanCompanion(const short VERTEX0[][2], const short* from, short* companion, int first, int q, int& taken)
{
    for (int r = first; r <= q; ++r) {
        const int a = TurnThrough(from, companion, VERTEX0[r]);
        if (a == kStraight || a == kRightTurn) {
            Copy(companion, VERTEX0[r]);
            taken = r;
        }
    }
}

// Seeding: point 0 on the offset vertex of the start vertex ('r'; an open
// chain too, so that the first pass reads defined points) or on the start
// vertex itself ('b'), point 1 on polygon vertex 1. With the offset seed a
// closed polygon's last vertex is replaced by its offset vertex, so that the
// circuit ends where it starts; the caller restores it.
void SeedCircuit(short VERTEX[][2], const short VERTEX0[][2], int J, char Seed, Build& b)
{
    if (Seed == kSeedOnVertex) {
        Put(b, 0, VERTEX[0], 'b', 0, VERTEX0[0]);
    } else {
        Put(b, 0, VERTEX0[0], 'r', 0, VERTEX0[0]);
        if (SamePoint(VERTEX[0], VERTEX[J]))
            Copy(VERTEX[J], VERTEX0[J]);
    }
    Put(b, 1, VERTEX[1], 'b', 1, VERTEX0[1]);
    b.j = 1;
    b.q = 1;
}

// Back-tracking: trailing border points that polygon vertex KK cuts off go,
// their companions scanned on; true when a companion point is reached from
// which KK lies to the left or behind (the offset run starts there).
bool BackTrack(Build& b, int KK)
{
    while (b.j != 0 && b.C[b.j] == 'b') {
        const int turn = TurnThrough(b.Z[b.j - 1], b.Z[b.j], b.VERTEX[KK]);
        if (turn != kReversal && turn != kLeftTurn)
            return false;
        ScanCompanion(b.VERTEX0, b.Z[b.j - 1], b.H[b.j - 1], b.I[b.j - 1] + 1, b.q, b.taken);
        const int cut = TurnThrough(b.Z[b.j - 1], b.H[b.j - 1], b.VERTEX[KK]);
        --b.j;
        if (cut == kReversal || cut == kLeftTurn)
            return true;
    }
    return false;
}

// Offset run: on from the last point's companion along the offset polygon
// while polygon vertex KK lies to the left.
void OffsetRun(Build& b, int KK)
{
    if (!Append(b, b.H[b.j], 'r', b.taken, b.H[b.j]))
        return;
    for (;;) {
        ScanCompanion(b.VERTEX0, b.Z[b.j], b.H[b.j], b.taken + 1, b.q, b.taken);
        if (TurnThrough(b.Z[b.j], b.H[b.j], b.VERTEX[KK]) != kLeftTurn)
            return;
        if (!Append(b, b.H[b.j], 'r', b.taken, b.H[b.j]))
            return;
    }
}

// Tooth test: two left turns at q and q+1 between opposite parallel sides
// one grid step apart, a protrusion one grid step wide.
bool IsTooth(const CircuitSettings& Circuit, const short VERTEX[][2], int J, int q)
{
    if (q < 1 || q + 2 > J)
        return false;
    const short* a = VERTEX[q - 1];
    const short* b = VERTEX[q];
    const short* c = VERTEX[q + 1];
    const short* d = VERTEX[q + 2];
    if (TurnThrough(a, b, c) != kLeftTurn || TurnThrough(b, c, d) != kLeftTurn)
        return false;
    // 64-bit products: the sign 32 bits give wherever they hold the product.
    const long long sidesY = static_cast<long long>(c[1] - d[1]) * (a[1] - b[1]);
    const long long sidesX = static_cast<long long>(c[0] - d[0]) * (a[0] - b[0]);
    const bool vertical = c[0] == d[0] && a[0] == b[0] && std::abs(b[0] - d[0]) == Circuit.Xgrid && sidesY < 0;
    const bool horizontal = c[1] == d[1] && a[1] == b[1] && std::abs(b[1] - d[1]) == Circuit.Ygrid && sidesX < 0;
    return vertical || horizontal;
}

// Tooth reroute, base corner: when the circuit stands on the line of the
// tooth's first side at the offset vertex two back, the polygon corner
// serves instead.
void TakeBaseCorner(Build& b, int q)
{
    if (q < 2)
        return;
    const short* prev = b.VERTEX[q - 1];
    const short* at = b.VERTEX[q];
    const short* last = b.Z[b.j];
    const bool onLine = (at[0] == prev[0] && prev[0] == last[0]) || (at[1] == prev[1] && prev[1] == last[1]);
    if (onLine && SamePoint(last, b.VERTEX0[q - 2]) && !SamePoint(prev, b.VERTEX0[q + 1]))
        Put(b, b.j, prev, 'b', q - 1, b.VERTEX0[q - 1]);
}

// Tooth reroute: trailing points that already stand on the tip go (tooth
// points stay); point 0 always stays.
void DropPointsOnTip(Build& b, int q)
{
    for (int n = 0; n <= 1; ++n) {
        const int k = b.j - n;
        if (k < 0 || b.j < 1)
            continue;
        const bool onTip = SamePoint(b.Z[k], b.VERTEX0[q]) || SamePoint(b.Z[k], b.VERTEX0[q + 1]);
        if (onTip && b.C[k] != 'f' && b.C[k] != 'c')
            --b.j;
    }
}

// Tooth reroute: the tip vertex of the shorter route from the last point to
// the polygon corner behind the tooth; the later one on a tie.
int ShorterTip(const Build& b, int q)
{
    const short* far = b.VERTEX[q + 2];
    const double d1 = Distance(b.Z[b.j], b.VERTEX0[q + 1]) + Distance(far, b.VERTEX0[q + 1]);
    const double d2 = Distance(b.Z[b.j], b.VERTEX0[q]) + Distance(far, b.VERTEX0[q]);
    return d2 < d1 ? q : q + 1;
}

// Tooth reroute, corner scan: the polygon corners that the line from the
// last point's vertex towards the tip would cut.
bool TakeCutCorners(Build& b, int q, const short* tip)
{
    int LL = b.I[b.j];
    if (LL == -1)
        return true;
    while (LL < q - 1) {
        const short* P = tip;
        int MM = -1;
        for (int n = 1; n <= q - 1 - LL; ++n) {
            if (TurnThrough(b.VERTEX[LL], P, b.VERTEX[LL + n]) == kLeftTurn) {
                P = b.VERTEX[LL + n];
                MM = LL + n;
            }
        }
        if (MM < 0)
            return true;
        if (!AppendVertex(b, MM))
            return false;
        LL = MM;
    }
    return true;
}

// Tooth reroute: crosses the tooth at q through one offset vertex of its tip
// ('c' when that vertex is the polygon corner behind the tooth, else 'f').
void Reroute(Build& b, int q)
{
    TakeBaseCorner(b, q);
    DropPointsOnTip(b, q);

    const short* far = b.VERTEX[q + 2];
    const int toothIndex = ShorterTip(b, q);
    short T[2];
    Copy(T, b.VERTEX0[toothIndex]);
    const char toothTag = SamePoint(T, far) ? 'c' : 'f';

    // Far corner, where the route bends right behind the tip.
    if (TurnThrough(b.Z[b.j], T, far) == kRightTurn && !Append(b, far, 'r', -1, b.VERTEX0[q + 2]))
        return;
    if (!TakeCutCorners(b, q, T))
        return;
    Append(b, T, toothTag, toothIndex, T);
}

// One pass from polygon vertex q: the next vertex joins the circuit at a right
// turn; otherwise the circuit backs up and runs along the offset polygon,
// crosses a tooth when one starts at q, and the pass ends on the vertex
// after q (or after the tooth).
void Pass(Build& b)
{
    const int KK = b.q + 1;

    // With the circuit down to point 0 there is no turn to decide.
    if (b.j >= 1 && TurnThrough(b.Z[b.j - 1], b.Z[b.j], b.VERTEX[KK]) == kRightTurn) {
        if (AppendVertex(b, KK))
            b.q = KK;
        return;
    }

    if (BackTrack(b, KK)) {
        OffsetRun(b, KK);
        if (b.full)
            return;
    }

    if (IsTooth(b.Circuit, b.VERTEX, b.J, b.q)) {
        Reroute(b, b.q);
        if (b.full)
            return;
        ++b.q;
    }

    // End of the pass.
    ++b.q;
    if (!SamePoint(b.VERTEX[b.q], b.Z[b.j]))
        AppendVertex(b, b.q);
}

}  // namespace

void BuildRawCircuit(short VERTEX[][2], const short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[], int J,
                     int& W, const CircuitSettings& Circuit)
{
    if (J <= 0)
        return;
    if (GuardLastIndex(J, {.Routine = "BuildRawCircuit", .PastEnd = "no circuit built"}) != J)
        return;

    short savedEnd[2];
    Copy(savedEnd, VERTEX[J]);
    Build b{.Circuit = Circuit,
            .VERTEX = VERTEX,
            .VERTEX0 = VERTEX0,
            .J = J,
            .Z = Z,
            .C = C,
            .I = I,
            .H = H,
            .j = 0,
            .q = 0,
            .taken = 0,
            .full = false};
    SeedCircuit(VERTEX, VERTEX0, J, Circuit.Seed, b);
    while (!b.full && !SamePoint(VERTEX[b.q], VERTEX[J]))
        Pass(b);

    W = b.j;
    Copy(VERTEX[J], savedEnd);
}
