// The tables and scalars that one run of either program works on, as one
// value, the storage that holds them, and the shape of a program's road.
#pragma once

#include "common/Tables.h"

// Every table of a run (700 entries each) and the road's scalars: the polygon
// VERTEX with its last index J (J_ORIG: J as read), the collected chain
// WERTEX, the edge tables XYmin, XYmax, Slope, the checks' index table
// IndSharedEdge, the offset polygon VERTEX0, the scratch list H, the circuit
// under construction Z, C, I with its last index W, the final circuit U, E, K,
// and WW, the last index of an intermediate circuit. The tables are where the
// driver keeps them (a RunTableStore, or blocks of their own), each of
// kTableSize entries.
struct RunTables {
    short (*VERTEX)[2], (*WERTEX)[2], (*XYmin)[2], (*XYmax)[2];
    double* Slope;
    int* IndSharedEdge;
    short (*VERTEX0)[2], (*H)[2], (*Z)[2], (*U)[2];
    char *C, *E;
    int *I, *K;
    int J, J_ORIG, W, WW;
};

// The tables of one run in one block; Tables() names them, with the scalars
// at 0.
struct RunTableStore {
    short VERTEX[kTableSize][2], WERTEX[kTableSize][2], XYmin[kTableSize][2], XYmax[kTableSize][2];
    double Slope[kTableSize];
    int IndSharedEdge[kTableSize];
    short VERTEX0[kTableSize][2], H[kTableSize][2], Z[kTableSize][2], U[kTableSize][2];
    char C[kTableSize], E[kTableSize];
    int I[kTableSize], K[kTableSize];

    RunTables Tables()
    {
        return {VERTEX, WERTEX, XYmin, XYmax, Slope, IndSharedEdge, VERTEX0, H, Z, U, C, E, I, K, 0, 0, 0, 0};
    }
};

// A program's whole road: window, banner, sound, reading, validation, the
// circuit and its display, over the tables of one run. Returns the exit code.
using DemoRoad = int (*)(RunTables& T);

// Called by a program's circuit step with the completed circuit of a run that
// has one, before the program's own last touch to it (see BuildCircuit in
// RoadAR.h and RoadCR.h); nullptr for none.
using CircuitCompleted = void (*)(const RunTables& T);
