/*
 * Shows the anticlockwise banner through the shared ShowBanner with kBanner.
 */
#include "anticlockwise/InitScreen.h"

#include "anticlockwise/SettingsAR.h"

namespace ar {

int InitScreen()
{
    return ShowBanner(kBanner);
}

}  // namespace ar
