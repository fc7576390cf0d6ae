#include "CircuitCompletion.h"

void CompleteCircuit(short[][2], const short[][2], short[][2], short[][2], int[], char[], short[][2], int[], char[],
                     int, int&, int)
{
}

void ApplyFixedEdit(short[][2], char[], int&)
{
}
