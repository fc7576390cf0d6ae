#include "CircuitLists.h"

int BackwardTransform(char, int, int, short[][2], short[][2], short[][2], int[], char[])
{
    return 0;
}

int CleanMultVert(char, int, int, const short[][2], const int[], const char[], short[][2], int[], char[], int&)
{
    return 0;
}

int KeepTag_f(char, int, int, const short[][2], const short[][2], const int[], const char[], short[][2], int[], char[],
              int, int)
{
    return 0;
}
