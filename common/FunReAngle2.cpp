/*
 * Decides the turn at VERTEX[Second] on First -> Second -> Third from the stored slope of the
 * out-edge, not from its coordinates. A slope equal to Xconst asks the vertical table and a zero
 * slope the horizontal one; a zero answer falls through to the straight-line test, which gives 2
 * or else -2.
 */
#include "common/Geometry.h"
#include "common/Tables.h"
#include "common/TurnTables.h"

int FunReAngle2(const short VERTEX[][2], int First, int Second, int Third, const double Slope[], int Xconst)
{
    // An index outside the tables names no vertex: no turn.
    if (First < 0 || First > kLastEntry || Second < 0 || Second > kLastEntry || Third < 0 || Third > kLastEntry)
        return -2;

    const int Fx = VERTEX[First][0], Fy = VERTEX[First][1];
    const int Sx = VERTEX[Second][0], Sy = VERTEX[Second][1];
    const int Tx = VERTEX[Third][0], Ty = VERTEX[Third][1];
    const double s = Slope[Second];

    int Angle = 0;
    if (s == static_cast<double>(Xconst))
        Angle = TurnIntoVertical(Fx, Sx, Sy, Ty);
    if (s == 0.0) {
        const int decided = TurnIntoHorizontal(Fy, Sx, Sy, Tx);
        if (decided != 0)
            return decided;
    }
    if (Angle != 0)
        return Angle;
    if (Fx == Sx && Sx == Tx && TurnProduct(Sy - Ty, Sy - Fy) > 0)
        return 2;
    if (Fy == Sy && Sy == Ty && TurnProduct(Sx - Tx, Sx - Fx) > 0)
        return 2;
    return -2;
}
