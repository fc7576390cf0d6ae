/*
 * Binds the shared offset-polygon builder to this program's grid step and side.
 */
#include "OffsetPolygon.h"

#include "../common/OffsetPolygon.h"
#include "../common/Tables.h"

namespace ar {

void BuildOffsetPolygon(const short VERTEX[][2], const double Slope[], short VERTEX0[][2], short H[][2], int J)
{
    // The distance -Xgrid, that is -12, puts the offset on the inner side.
    OffsetPolygon(VERTEX, Slope, VERTEX0, H, J, -Xgrid, true);
}

}  // namespace ar
