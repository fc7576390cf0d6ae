// The clockwise program's start-up banner.
#pragma once

namespace cr {

// Shows the banner with this program's lines (SettingsCR.h) for 8000 ms,
// erases it in BLACK and waits 1000 ms more. Returns 0.
int InitScreen();

}  // namespace cr
