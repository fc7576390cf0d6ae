#include "common/Geometry.h"
#include "common/TurnTables.h"

int FunGeAngle2(short VERT1X, short VERT1Y, short VERT2X, short VERT2Y, short VERT3X, short VERT3Y)
{
    const int x1 = VERT1X, y1 = VERT1Y, x2 = VERT2X, y2 = VERT2Y, x3 = VERT3X, y3 = VERT3Y;

    if (x2 == x3) {
        const int decided = TurnIntoVertical(x1, x2, y2, y3);
        if (decided != 0)
            return decided;
    }
    if (y2 == y3) {
        const int decided = TurnIntoHorizontal(y1, x2, y2, x3);
        if (decided != 0)
            return decided;
    }
    // Products in 64 bits: differences of 16-bit coordinates reach 65535, and
    // their products would overflow 32 bits at the far ends of the range.
    if (x1 == x2 && x2 == x3)
        return TurnProduct(y2 - y3, y2 - y1) > 0 ? 2 : -2;
    if (y1 == y2 && y2 == y3)
        return TurnProduct(x2 - x3, x2 - x1) > 0 ? 2 : -2;

    const long long p1 = TurnProduct(x2 - x1, y3 - y1);
    const long long p2 = TurnProduct(y2 - y1, x3 - x1);
    if (p1 > p2)
        return 1;
    if (p1 < p2)
        return -1;
    if (TurnProduct(y2 - y3, y2 - y1) > 0 || TurnProduct(x2 - x3, x2 - x1) > 0)
        return 2;
    return -2;
}
