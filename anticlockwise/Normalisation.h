#pragma once

// Builds the cleaned, started and oriented polygon VERTEX[0..J] from the
// collected chain WERTEX[0..J]; draws it in WHITE and refills the edge tables.
void NormaliseAndOrient(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                        int& J);
