/*
 * Shows this program's banner through the shared ShowBanner with its settings.
 */
#include "clockwise/InitScreen.h"

#include "clockwise/SettingsCR.h"

namespace cr {

int InitScreen()
{
    return ShowBanner(kBanner);
}

}  // namespace cr
