#include "ToothRepair.h"

int RepairVertex(char, int, int, int, int, short[][2], short[][2], short[][2], int[], char[], short[][2], int[],
                 char[], int&)
{
    return 0;
}
