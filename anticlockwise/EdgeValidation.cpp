#include "EdgeValidation.h"

void ValidateEdges(const short[][2], short[][2], short[][2], short[][2], double[], int[], int& J)
{
    J = 0;
}
