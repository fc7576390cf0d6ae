#pragma once

int RepairVertex(char t, int J, int Xgrid, int Ygrid, int W, short VERTEX[][2], short VERTEX0[][2], short Z[][2],
                 int I[], char C[], short U[][2], int K[], char E[], int& WW);
