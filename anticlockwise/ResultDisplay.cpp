/*
 * All four result-display calls return at once, drawing nothing.
 */
#include "ResultDisplay.h"

void RedrawOutlines(const short[][2], const short[][2], int) {}
void BlinkCircuit(const short[][2], const char[], int, short[][2], short[][2], double[]) {}
void BlinkEmptyInputMessage() {}
void ShowHelpLine() {}
