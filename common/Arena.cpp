/*
 * Fills entry J-1 of the box and slope tables for the edge from VERTEX[J-1] to VERTEX[J]. A J
 * outside 1..kLastEntry writes nothing, and the result is always 0.
 */
#include "common/Geometry.h"
#include "common/Tables.h"

int Arena(const short VERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[], int J, int Xconst)
{
    // Only edges whose both end points are in the table have an entry.
    if (J < 1 || J > kLastEntry)
        return 0;
    const short* P = VERTEX[J - 1];
    const short* Q = VERTEX[J];
    for (int c = 0; c < 2; ++c) {
        XYmax[J - 1][c] = P[c] > Q[c] ? P[c] : Q[c];
        XYmin[J - 1][c] = P[c] < Q[c] ? P[c] : Q[c];
    }
    const double TempJm1X = P[0];
    const double TempJm1Y = P[1];
    const double TempJX = Q[0];
    const double TempJY = Q[1];
    // A vertical edge has no finite slope, so Xconst marks it instead; the edge checks compare
    // Slope against Xconst to find vertical edges.
    if (TempJX == TempJm1X)
        Slope[J - 1] = static_cast<double>(Xconst);
    else
        Slope[J - 1] = (TempJY - TempJm1Y) / (TempJX - TempJm1X);
    return 0;
}
