/*
 * Binds the shared polygon normalisation to the anticlockwise sense, passing every table and J
 * straight through.
 */
#include "Normalisation.h"

#include "../common/Normalisation.h"

namespace ar {

void NormaliseAndOrient(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                        int& J, bool ChainCollected)
{
    NormalisePolygon(VERTEX, WERTEX, XYmin, XYmax, Slope, J, ChainCollected, kSenseAnticlockwise);
}

}  // namespace ar
