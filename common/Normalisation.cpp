#include "common/Normalisation.h"

#include "common/Geometry.h"
#include "common/ListRoutines.h"
#include "common/Polylines.h"
#include "common/TableIndex.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

namespace {

// Q lies on one horizontal or vertical line with P and R and not beyond both
// (strictly between them, or equal to one). Products in 64 bits: exact for
// every pair of 16-bit coordinates.
bool LiesStraight(const short P[2], const short Q[2], const short R[2])
{
    if (P[0] == Q[0] && Q[0] == R[0] && static_cast<long long>(Q[1] - R[1]) * static_cast<long long>(Q[1] - P[1]) <= 0)
        return true;
    if (P[1] == Q[1] && Q[1] == R[1] && static_cast<long long>(Q[0] - R[0]) * static_cast<long long>(Q[0] - P[0]) <= 0)
        return true;
    return false;
}

void CopyPoint(short To[2], const short From[2])
{
    To[0] = From[0];
    To[1] = From[1];
}

}  // namespace

void NormalisePolygon(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[], int& J,
                      bool ChainCollected, int Sense)
{
    if (!ChainCollected) {
        // Nothing was collected: the empty road still has a defined point.
        WERTEX[0][0] = 0;
        WERTEX[0][1] = 0;
        J = 0;
    }
    J = GuardLastIndex(J, {.Routine = "NormalisePolygon"});
    if (J < 0)
        J = 0;

    // Drop the points straight between their neighbours in the chain as
    // delivered; the first and the last point always stay.
    CopyPoint(VERTEX[0], WERTEX[0]);
    int kept = 0;
    for (int m = 1; m <= J; ++m) {
        if (m < J && LiesStraight(WERTEX[m - 1], WERTEX[m], WERTEX[m + 1]))
            continue;
        ++kept;
        CopyPoint(VERTEX[kept], WERTEX[m]);
    }
    J = kept;

    // Start vertex: largest x, then largest y; the first of equal candidates.
    int i_max = 0;
    int maxX = VERTEX[0][0];
    int maxY = VERTEX[0][1];
    for (int m = 1; m <= J; ++m) {
        if (VERTEX[m][0] > maxX || (VERTEX[m][0] == maxX && VERTEX[m][1] > maxY)) {
            i_max = m;
            maxX = VERTEX[m][0];
            maxY = VERTEX[m][1];
        }
    }

    // A closed polygon is rotated to begin at the start vertex; its old start
    // point, stored twice, then stands once. An open chain keeps its order.
    if (i_max != 0 && SamePoint(VERTEX[J], VERTEX[0])) {
        int w = 0;
        for (int m = i_max; m <= J; ++m)
            CopyPoint(WERTEX[w++], VERTEX[m]);
        for (int m = 1; m <= i_max - 1; ++m)
            CopyPoint(WERTEX[w++], VERTEX[m]);
        CopyPoint(WERTEX[J], WERTEX[0]);
    } else {
        for (int m = 0; m <= J; ++m)
            CopyPoint(WERTEX[m], VERTEX[m]);
    }

    // Orientation: the turn the polygon must not show at its start vertex.
    const int wrongTurn = -Sense;
    bool reversed = false;
    if (J > 0) {
        if (SamePoint(WERTEX[J], WERTEX[0])) {
            Arena(WERTEX, XYmin, XYmax, Slope, 1, Xconst);
            reversed = FunReAngle2(WERTEX, J - 1, 0, 1, Slope, Xconst) == wrongTurn;
        } else if (i_max > 0 && i_max < J) {
            Arena(WERTEX, XYmin, XYmax, Slope, i_max + 1, Xconst);
            reversed = FunReAngle2(WERTEX, i_max - 1, i_max, i_max + 1, Slope, Xconst) == wrongTurn;
        } else if (i_max == J) {
            reversed = Sense == kSenseAnticlockwise;  // the start vertex comes first
        } else {
            reversed = Sense == kSenseClockwise;  // the start vertex comes last
        }
    }
    for (int k = 0; k <= J; ++k)
        CopyPoint(VERTEX[k], WERTEX[reversed ? J - k : k]);

    if (J > 0) {
        DrawPolyline(VERTEX, 0, J, WHITE);
        for (int k = 1; k <= J; ++k)
            Arena(VERTEX, XYmin, XYmax, Slope, k, Xconst);
    }
}
