/*
 * Both key-loop calls return at once without touching their tables.
 */
#include "KeyLoop.h"

void SettleTags(const short[][2], int, const short[][2], char[], int) {}
void RunKeyLoop(const short[][2], const short[][2], int, const short[][2], const char[], int, short[][2], short[][2],
                double[])
{
}
