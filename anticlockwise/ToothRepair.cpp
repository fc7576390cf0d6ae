#include "ToothRepair.h"

#include <cstdio>

#include "../common/Geometry.h"
#include "../common/ListRoutines.h"
#include "../common/OffsetWalk.h"
#include "../common/Tables.h"
#include "../kit/bgikit.h"
#include "CircuitLists.h"

namespace ar {

namespace {

constexpr char kCarriageReturn = 13;
constexpr const char* kNoAlternativeMessage = " ToothIndex not defined - Error occured\n";

// Border walks keep left turns and back up over anything else; offset walks
// keep right turns and back up over anything else.
constexpr int kBorderAppend = kLeftTurn;
constexpr int kBorderBack = kWalkRight | kWalkReversal | kWalkStraight;
constexpr int kOffsetAppend = kRightTurn;
constexpr int kOffsetBack = kWalkStraight | kWalkLeft | kWalkReversal;
constexpr const char* kNoStopTags = "";

// Only the written entries 0..Last of a table can match anything.
bool Within(long long n, int Last)
{
    return n >= 0 && n <= Last;
}

// One leg: from U[k] a border walk along VERTEX starting at VERTEX[K[k]],
// switched onto VERTEX0, then an offset walk, ending at the point (Ex, Ey).
// Returns the leg's last index, or -1 when the leg cannot be built.
int WalkLeg(int k, short Ex, short Ey, int EndIndex, char EndTag, int OffsetMaxBack, const short VERTEX[][2],
            const short VERTEX0[][2], int J, int K[], char E[], short U[][2])
{
    bool full = false;
    const int first = K[k];
    if (!Within(first, J) || k + 1 > kLastEntry)
        return -1;
    int last = k + 1;
    PutCircuitEntry(U, K, E, last, VERTEX[first][0], VERTEX[first][1], first, 'b');
    last = WalkAlong(VERTEX, J, first, EndIndex, 'b', Ex, Ey, EndIndex, EndTag, U, K, E, last, kBorderAppend,
                     kBorderBack, k, kNoStopTags, -1, full);
    if (last < 0 || full)
        return -1;

    // Switch onto the offset polygon at the vertex of the point before.
    const int m = K[last - 1];
    if (!Within(m, J))
        return -1;
    PutCircuitEntry(U, K, E, last, VERTEX0[m][0], VERTEX0[m][1], m, 'r');
    last = WalkAlong(VERTEX0, J, m, EndIndex, 'r', Ex, Ey, EndIndex, EndTag, U, K, E, last, kOffsetAppend,
                     kOffsetBack, last - 1, kNoStopTags, OffsetMaxBack, full);
    if (last < 0 || full)
        return -1;
    return last;
}

}  // namespace

double Tooth_c(int i, int r, int ToothIndex, int, short ToothVertX, short ToothVertY, const int I[],
               const char C[], const short Z[][2], const short VERTEX[][2], const short VERTEX0[][2], int K[],
               char E[], short U[][2], int& WW, double& length, int J)
{
    if (!Within(r, kLastEntry - 1) || !Within(i + 2LL, kLastEntry))
        return kToothRouteNotBuilt;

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
            return kToothRouteNotBuilt;
    }

    // Second leg, on to the circuit point after the tooth point.
    const short* G = Z[i + 2];
    int s;
    if (G[0] == U[k][0] || G[1] == U[k][1]) {
        if (k + 1 > kLastEntry)
            return kToothRouteNotBuilt;
        s = k + 1;
        PutCircuitEntry(U, K, E, s, G[0], G[1], I[i + 2], C[i + 2]);
    } else {
        s = WalkLeg(k, G[0], G[1], I[i + 2], C[i + 2], -1, VERTEX, VERTEX0, J, K, E, U);
        if (s < 0)
            return kToothRouteNotBuilt;
    }

    // A tooth point at the end is taken up by the next pass, from the tooth point on.
    WW = E[s] == 'c' ? k : s;
    length = RouteLength(U, r, s);
    return 0.0;
}

int RepairVertex(char t, int J, int Xgrid, int Ygrid, int W, short VERTEX[][2], short VERTEX0[][2], short Z[][2],
                 int I[], char C[], short U[][2], int K[], char E[], int& WW)
{
    if (t == kCarriageReturn || J <= 0)
        return 0;
    if (J > kLastEntry) {
        std::fprintf(stderr, "RepairVertex: last polygon index %d lies past the tables' end, cut to %d\n", J,
                     kLastEntry);
        J = kLastEntry;
    }

    WW = 0;
    CleanMultVert(t, J, W, Z, I, C, U, K, E, WW);
    KeepTag_f(t, J, WW, VERTEX0, U, K, E, Z, I, C, Xgrid, Ygrid);
    const int Last = WW;  // the cleaned circuit now stands in Z, I, C [0..Last]
    if (Last < 0)
        return 0;

    PutCircuitEntry(U, K, E, 0, Z[0][0], Z[0][1], I[0], C[0]);
    int r = 0;
    int ToothIndexBad = 0;
    bool haveBad = false;

    for (int i = 0; i < Last; ++i) {
        const int p = i + 1;
        const int ToothIndex = I[p];

        // Repaired: a 'c' point one grid step beside or above/below the vertex after its own.
        bool repair = false;
        if (C[p] == 'c' && Within(ToothIndex + 1LL, J))
            repair = OneGridStepApart(Z[p], VERTEX[ToothIndex + 1], Xgrid, Ygrid);

        if (repair) {
            if (Within(ToothIndex - 2LL, J) && SamePoint(Z[p], VERTEX[ToothIndex - 2])) {
                ToothIndexBad = ToothIndex - 1;
                haveBad = true;
            } else if (Within(ToothIndex + 2LL, J) && SamePoint(Z[p], VERTEX[ToothIndex + 2])) {
                ToothIndexBad = ToothIndex + 1;
                haveBad = true;
            } else if (p + 1 <= Last && (Z[p][0] == Z[p + 1][0] || Z[p][1] == Z[p + 1][1])) {
                ToothIndexBad = ToothIndex + 1;
                haveBad = true;
            } else {
                outtextxy(xtext + 50, ytext, kNoAlternativeMessage);
                getch();
                // Without an earlier alternative the point stays as it is.
                if (!haveBad)
                    repair = false;
            }
        }

        if (repair) {
            const int iBefore = i;
            // Look-ahead: the point after is the offset vertex next to a further tooth point.
            if (i + 2 < J && i + 3 <= Last && C[i + 2] != 'c' && C[i + 2] != 'f' &&
                (C[i + 3] == 'c' || C[i + 3] == 'f') && Within(I[i + 3] + 1LL, J) &&
                SamePoint(Z[i + 2], VERTEX0[I[i + 3] + 1]))
                ++i;

            const short savedX = Z[p][0], savedY = Z[p][1];
            const int savedIndex = I[p];
            const char savedTag = C[p];

            int ww1 = 0, ww2 = 0;
            double length1 = 0.0, length2 = 0.0;
            bool built = Within(ToothIndex, J) && Within(ToothIndexBad, J) && i + 2 <= Last;
            built = built && Tooth_c(i, r, ToothIndex, ToothIndexBad, VERTEX0[ToothIndex][0],
                                     VERTEX0[ToothIndex][1], I, C, Z, VERTEX, VERTEX0, K, E, U, ww1, length1,
                                     J) == 0.0;
            if (built) {
                PutCircuitEntry(Z, I, C, p, VERTEX0[ToothIndexBad][0], VERTEX0[ToothIndexBad][1], ToothIndexBad, 'c');
                built = Tooth_c(i, r, ToothIndexBad, ToothIndex, VERTEX0[ToothIndexBad][0],
                                VERTEX0[ToothIndexBad][1], I, C, Z, VERTEX, VERTEX0, K, E, U, ww2, length2,
                                J) == 0.0;
            }

            if (!built) {
                // A route would leave the tables: the point stays as it is.
                PutCircuitEntry(Z, I, C, p, savedX, savedY, savedIndex, savedTag);
                i = iBefore;
                repair = false;
            } else {
                bool keepSecond;
                if (length1 > length2) {
                    keepSecond = true;
                } else if (length1 < length2) {
                    keepSecond = false;
                } else {
                    // Tie: the turn from the second tooth point through the route's end decides.
                    keepSecond = false;
                    if (i + 2 < J && i + 3 <= Last) {
                        const int a = FunGeAngle2(VERTEX0[ToothIndexBad][0], VERTEX0[ToothIndexBad][1],
                                                  Z[i + 2][0], Z[i + 2][1], Z[i + 3][0], Z[i + 3][1]);
                        keepSecond = a == kLeftTurn || a == kStraight || (a == kRightTurn && C[i + 2] == 'b');
                    }
                }

                if (keepSecond) {
                    r = ww2;
                    ToothIndexBad = ToothIndex;
                } else {
                    PutCircuitEntry(Z, I, C, p, VERTEX0[ToothIndex][0], VERTEX0[ToothIndex][1], ToothIndex, 'c');
                    ww1 = 0;
                    length1 = 0.0;
                    Tooth_c(i, r, ToothIndex, ToothIndexBad, VERTEX0[ToothIndex][0], VERTEX0[ToothIndex][1], I, C,
                            Z, VERTEX, VERTEX0, K, E, U, ww1, length1, J);
                    r = ww1;
                }

                // The route's end is in the output already unless it is a tooth point itself.
                if (C[i + 2] != 'c')
                    ++i;
            }
        }

        if (!repair) {
            if (r + 1 > kLastEntry) {
                std::fprintf(stderr, "RepairVertex: the circuit would grow past the tables' end, cut at entry %d\n",
                             kLastEntry);
                break;
            }
            ++r;
            PutCircuitEntry(U, K, E, r, Z[p][0], Z[p][1], I[p], C[p]);
        }
    }

    WW = r;
    return 0;
}

}  // namespace ar
