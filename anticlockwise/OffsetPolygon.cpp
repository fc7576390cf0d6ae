#include "OffsetPolygon.h"

void BuildOffsetPolygon(const short[][2], const double[], short[][2], short[][2], int)
{
}
