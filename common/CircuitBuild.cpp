#include "CircuitBuild.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Geometry.h"
#include "Tables.h"

namespace {

bool Same(const short* a, const short* b)
{
    return a[0] == b[0] && a[1] == b[1];
}

int Turn(const short* a, const short* b, const short* p)
{
    return FunGeAngle2(a[0], a[1], b[0], b[1], p[0], p[1]);
}

double Dist(const short* a, const short* b)
{
    // 64-bit squares: a difference of 16-bit coordinates reaches 65535.
    const long long dx = a[0] - b[0];
    const long long dy = a[1] - b[1];
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

void Copy(short* to, const short* from)
{
    to[0] = from[0];
    to[1] = from[1];
}

// Entry n is about to be written: false, and the run marked full, when it
// lies past the tables' last entry.
bool Room(int n, bool& full)
{
    if (n <= kLastEntry)
        return true;
    if (!full)
        std::fputs("circuit needs more than 700 points: cut at entry 699\n", stderr);
    full = true;
    return false;
}

void Put(short Z[][2], char C[], int I[], short H[][2], int n, const short* p, char tag, int index,
         const short* companion)
{
    Copy(Z[n], p);
    C[n] = tag;
    I[n] = index;
    Copy(H[n], companion);
}

// Takes into the companion point every offset vertex first..q at which the
// line from `from` through the companion runs straight on or turns right.
void ScanCompanion(const short VERTEX0[][2], const short* from, short* companion, int first, int q, int& taken)
{
    for (int r = first; r <= q; ++r) {
        const int a = Turn(from, companion, VERTEX0[r]);
        if (a == kStraight || a == kRightTurn) {
            Copy(companion, VERTEX0[r]);
            taken = r;
        }
    }
}

// Two left turns at q and q+1 between opposite parallel sides one grid step
// apart: a protrusion one grid step wide.
bool IsTooth(const short VERTEX[][2], int J, int q)
{
    if (q < 1 || q + 2 > J)
        return false;
    const short* a = VERTEX[q - 1];
    const short* b = VERTEX[q];
    const short* c = VERTEX[q + 1];
    const short* d = VERTEX[q + 2];
    if (Turn(a, b, c) != kLeftTurn || Turn(b, c, d) != kLeftTurn)
        return false;
    // 64-bit products: the sign 32 bits give wherever they hold the product.
    const long long sidesY = static_cast<long long>(c[1] - d[1]) * (a[1] - b[1]);
    const long long sidesX = static_cast<long long>(c[0] - d[0]) * (a[0] - b[0]);
    const bool vertical = c[0] == d[0] && a[0] == b[0] && std::abs(b[0] - d[0]) == Xgrid && sidesY < 0;
    const bool horizontal = c[1] == d[1] && a[1] == b[1] && std::abs(b[1] - d[1]) == Ygrid && sidesX < 0;
    return vertical || horizontal;
}

// Crosses the tooth at q through one offset vertex of its tip; j is the
// circuit's last index before and after.
void Reroute(const short VERTEX[][2], const short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[], int q,
             int& j, bool& full)
{
    // Base corner: the circuit stands on the line of the tooth's first side
    // at the offset vertex two back; the polygon corner serves instead.
    if (q >= 2) {
        const short* prev = VERTEX[q - 1];
        const short* at = VERTEX[q];
        const short* last = Z[j];
        const bool onLine = (at[0] == prev[0] && prev[0] == last[0]) || (at[1] == prev[1] && prev[1] == last[1]);
        if (onLine && Same(last, VERTEX0[q - 2]) && !Same(prev, VERTEX0[q + 1]))
            Put(Z, C, I, H, j, prev, 'b', q - 1, VERTEX0[q - 1]);
    }

    // Trailing points that already stand on the tip go; point 0 always stays.
    for (int n = 0; n <= 1; ++n) {
        const int k = j - n;
        if (k < 0 || j < 1)
            continue;
        const bool onTip = Same(Z[k], VERTEX0[q]) || Same(Z[k], VERTEX0[q + 1]);
        if (onTip && C[k] != 'f' && C[k] != 'c')
            --j;
    }

    // The shorter route wins, the later tip vertex on a tie.
    const short* far = VERTEX[q + 2];
    const double d1 = Dist(Z[j], VERTEX0[q + 1]) + Dist(far, VERTEX0[q + 1]);
    const double d2 = Dist(Z[j], VERTEX0[q]) + Dist(far, VERTEX0[q]);
    short T[2];
    int toothIndex;
    if (d2 < d1) {
        Copy(T, VERTEX0[q]);
        toothIndex = q;
    } else {
        Copy(T, VERTEX0[q + 1]);
        toothIndex = q + 1;
    }
    const char toothTag = Same(T, far) ? 'c' : 'f';

    // Far corner, where the route bends right behind the tip.
    if (Turn(Z[j], T, far) == kRightTurn) {
        if (!Room(j + 1, full))
            return;
        ++j;
        Put(Z, C, I, H, j, far, 'r', -1, VERTEX0[q + 2]);
    }

    // Corner scan: the polygon corners that the line towards the tooth would
    // cut, from the last point's vertex on.
    int LL = I[j];
    if (LL != -1) {
        while (LL < q - 1) {
            const short* P = T;
            int MM = -1;
            for (int n = 1; n <= q - 1 - LL; ++n) {
                if (Turn(VERTEX[LL], P, VERTEX[LL + n]) == kLeftTurn) {
                    P = VERTEX[LL + n];
                    MM = LL + n;
                }
            }
            if (MM < 0)
                break;
            if (!Room(j + 1, full))
                return;
            ++j;
            Put(Z, C, I, H, j, VERTEX[MM], 'b', MM, VERTEX0[MM]);
            LL = MM;
        }
    }

    if (!Room(j + 1, full))
        return;
    ++j;
    Put(Z, C, I, H, j, T, toothTag, toothIndex, T);
}

} // namespace

void BuildRawCircuit(short VERTEX[][2], const short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[], int J,
                     int& W, char Seed)
{
    if (J <= 0)
        return;
    if (J > kLastEntry) {
        std::fputs("polygon index beyond the tables: no circuit built\n", stderr);
        return;
    }

    // The anticlockwise circuit starts at the offset vertex of the start
    // vertex (an open chain too, so that the first pass reads defined points);
    // a closed polygon then ends there as well.
    short savedEnd[2];
    Copy(savedEnd, VERTEX[J]);
    const bool replaceEnd = Seed != kSeedOnVertex && Same(VERTEX[0], VERTEX[J]);
    if (Seed == kSeedOnVertex) {
        Put(Z, C, I, H, 0, VERTEX[0], 'b', 0, VERTEX0[0]);
    } else {
        Put(Z, C, I, H, 0, VERTEX0[0], 'r', 0, VERTEX0[0]);
        if (replaceEnd)
            Copy(VERTEX[J], VERTEX0[J]);
    }
    Put(Z, C, I, H, 1, VERTEX[1], 'b', 1, VERTEX0[1]);

    int j = 1;
    int q = 1;
    int taken = 0; // offset vertex most recently taken into a companion point
    bool full = false;
    while (!full && !Same(VERTEX[q], VERTEX[J])) {
        const int KK = q + 1;

        // With the circuit down to point 0 there is no turn to decide.
        const int a = j >= 1 ? Turn(Z[j - 1], Z[j], VERTEX[KK]) : 0;
        if (a == kRightTurn) {
            if (!Room(j + 1, full))
                break;
            ++j;
            Put(Z, C, I, H, j, VERTEX[KK], 'b', KK, VERTEX0[KK]);
            q = KK;
            continue;
        }

        // Back-tracking over trailing border points that VERTEX[KK] cuts off.
        int flag = 1;
        while (flag == 1 && j != 0) {
            if (C[j] != 'b')
                break;
            const int b = Turn(Z[j - 1], Z[j], VERTEX[KK]);
            if (b != kReversal && b != kLeftTurn)
                break;
            ScanCompanion(VERTEX0, Z[j - 1], H[j - 1], I[j - 1] + 1, q, taken);
            const int c = Turn(Z[j - 1], H[j - 1], VERTEX[KK]);
            if (c == kReversal || c == kLeftTurn)
                flag = 0;
            --j;
        }

        // Offset run: on from the companion along the offset polygon while
        // VERTEX[KK] lies to the left.
        if (flag == 0) {
            short P[2];
            Copy(P, H[j]);
            if (!Room(j + 1, full))
                break;
            ++j;
            Put(Z, C, I, H, j, P, 'r', taken, P);
            for (;;) {
                ScanCompanion(VERTEX0, Z[j], H[j], taken + 1, q, taken);
                if (Turn(Z[j], H[j], VERTEX[KK]) != kLeftTurn)
                    break;
                Copy(P, H[j]);
                if (!Room(j + 1, full))
                    break;
                ++j;
                Put(Z, C, I, H, j, P, 'r', taken, P);
            }
            if (full)
                break;
        }

        if (IsTooth(VERTEX, J, q)) {
            Reroute(VERTEX, VERTEX0, H, Z, C, I, q, j, full);
            if (full)
                break;
            ++q;
        }

        // End of pass.
        ++q;
        if (!Same(VERTEX[q], Z[j])) {
            if (!Room(j + 1, full))
                break;
            ++j;
            Put(Z, C, I, H, j, VERTEX[q], 'b', q, VERTEX0[q]);
        }
    }

    W = j;
    Copy(VERTEX[J], savedEnd);
}
