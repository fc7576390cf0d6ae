#pragma once

namespace ar {

// Builds the cleaned, started and anticlockwise polygon VERTEX[0..J] from the
// collected chain WERTEX[0..J]; draws it in WHITE and refills the edge tables.
// ChainCollected is false when the file's count was 0 or less and nothing was
// collected: the polygon is then the single point (0, 0) with J = 0.
void NormaliseAndOrient(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                        int& J, bool ChainCollected);

}  // namespace ar
