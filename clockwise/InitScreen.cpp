#include "clockwise/InitScreen.h"

#include "clockwise/SettingsCR.h"
#include "common/Banner.h"

namespace cr {

int InitScreen()
{
    return ShowBanner(kBannerUpperColor, kRotationLine, kRotationX, kSongLine, kSongX, kDateline);
}

}  // namespace cr
