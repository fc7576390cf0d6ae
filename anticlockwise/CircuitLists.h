#pragma once

int BackwardTransform(char t, int J, int W, short VERTEX[][2], short VERTEX0[][2], short Z[][2], int I[], char C[]);
int CleanMultVert(char t, int J, int W, const short Z[][2], const int I[], const char C[], short U[][2], int K[],
                  char E[], int& WW);
int KeepTag_f(char t, int J, int W, const short VERTEX0[][2], const short Z[][2], const int I[], const char C[],
              short U[][2], int K[], char E[], int Xgrid, int Ygrid);
