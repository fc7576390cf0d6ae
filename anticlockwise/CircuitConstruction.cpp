#include "CircuitConstruction.h"

void BuildCircuit(const short[][2], const short[][2], short[][2], short[][2], char[], int[], int, int& W)
{
    W = 0;
}
