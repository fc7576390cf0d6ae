#include "PolygonFile.h"

#include <cstdio>

void ReadPolygonFile(const char* name, short VERTEX[][2], int& J, int& J_ORIG)
{
    (void)name;
    (void)VERTEX;
    J = 0;
    J_ORIG = 0;
    std::fputs("\n", stdout);
}

int WritePolToFile(const short[][2], const short[][2], const short[][2], const short[][2], const char[], int, int,
                   int, int)
{
    return 0;
}
