// The anticlockwise program's start-up banner.
#pragma once

namespace ar {

// Shows the banner with this program's lines (SettingsAR.h) for 8000 ms,
// erases it in BLACK and waits 1000 ms more. Returns 0.
int InitScreen();

}  // namespace ar
