#include "Normalisation.h"

void NormaliseAndOrient(short[][2], short[][2], short[][2], short[][2], double[], int&)
{
}
