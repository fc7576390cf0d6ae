#include "CleanMultVertDemo.h"

int CleanMultVertDemo(int, const short[][2], const int[], const char[], short[][2], int[], char[], int& WW)
{
    WW = 0;
    return 0;
}
