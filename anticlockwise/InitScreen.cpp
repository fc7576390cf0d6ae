#include "anticlockwise/InitScreen.h"

#include "anticlockwise/SettingsAR.h"
#include "common/Banner.h"

namespace ar {

int InitScreen()
{
    return ShowBanner(kBannerUpperColor, kRotationLine, kRotationX, kSongLine, kSongX, kDateline);
}

}  // namespace ar
