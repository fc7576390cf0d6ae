#include "EdgeValidation.h"

#include "../common/EdgeValidationLoop.h"
#include "EdgeChecksAR.h"

namespace ar {

namespace {

const EdgeCheck kChecksAR[4] = {EdgeIntersection, SharedEdge, TouchedEdge, OverlapVertex};

// Per check (in the order above) and kind (vertical, horizontal): whether
// the collected chain is drawn again after a rejection, and how far back.
const char kVerdictAR[4][2] = {{'n', 'n'}, {'y', 'y'}, {'y', 'y'}, {'y', 'n'}};
const int kTempAR[4][2] = {{0, 0}, {30, 35}, {30, 140}, {125, 0}};

constexpr int kDrawDelayVerticalAR = 18;
constexpr int kDrawDelayHorizontalAR = 17;
constexpr int kEraseDelayAR = 21;

}  // namespace

void ValidateEdges(const short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[],
                   int IndSharedEdge[], int& J)
{
    ::ValidateEdges(VERTEX, WERTEX, XYmin, XYmax, Slope, IndSharedEdge, J, kChecksAR, kDrawDelayVerticalAR,
                  kDrawDelayHorizontalAR, kEraseDelayAR, kVerdictAR, kTempAR, false);
}

}  // namespace ar
