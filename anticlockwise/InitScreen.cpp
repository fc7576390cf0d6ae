#include "InitScreen.h"

#include "common/Banner.h"
#include "kit/bgikit.h"

namespace ar {

const char* const kRotationLineAR = " - anticlockwise rotation - \n";
const char* const kSongLineAR = " Song : Lirenne ( adapted solo version )\n";
const char* const kDatelineAR = " Linz, December 2026 \n";

int InitScreen()
{
    return ShowBanner(LIGHTCYAN, kRotationLineAR, 552, kSongLineAR, 362, kDatelineAR);
}

}  // namespace ar
