#include "Overlaps.h"

int EdgeSharing(const short[][2], short[][2], short[][2], double[], int, int)
{
    return 0;
}
