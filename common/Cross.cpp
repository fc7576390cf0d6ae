#include "Overlaps.h"

int Cross(short, short, int, int, int)
{
    return 0;
}
