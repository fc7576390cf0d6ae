// The tables and scalars that one run of either program owns, declared once,
// and the shape of a program's road over them.
#pragma once

#include "common/Tables.h"

// Every table of a run (700 entries each) and the road's scalars: the polygon
// VERTEX with its last index J (J_ORIG: J as read), the collected chain
// WERTEX, the edge tables XYmin, XYmax, Slope, the checks' index table
// IndSharedEdge, the offset polygon VERTEX0, the scratch list H, the circuit
// under construction Z, C, I with its last index W, the final circuit U, E, K,
// and WW, the last index of an intermediate circuit.
struct RunTables {
    short VERTEX[kTableSize][2], WERTEX[kTableSize][2], XYmin[kTableSize][2], XYmax[kTableSize][2];
    double Slope[kTableSize];
    int IndSharedEdge[kTableSize];
    short VERTEX0[kTableSize][2], H[kTableSize][2], Z[kTableSize][2], U[kTableSize][2];
    char C[kTableSize], E[kTableSize];
    int I[kTableSize], K[kTableSize];
    int J, J_ORIG, W, WW;
};

// A program's whole road: window, banner, sound, reading, validation, the
// circuit and its display, over the tables of one run. Returns the exit code.
using DemoRoad = int (*)(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                         int IndSharedEdge[], short VERTEX0[][2], short H[][2], short Z[][2], char C[], int I[],
                         short U[][2], char E[], int K[], int& J, int& J_ORIG, int& W, int& WW);

// Runs Road over the tables of T.
inline int RunRoadOn(DemoRoad Road, RunTables& T)
{
    return Road(T.VERTEX, T.WERTEX, T.XYmin, T.XYmax, T.Slope, T.IndSharedEdge, T.VERTEX0, T.H, T.Z, T.C, T.I, T.U, T.E,
                T.K, T.J, T.J_ORIG, T.W, T.WW);
}
