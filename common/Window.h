// The graphics window both programs open: size, caption and place.
#pragma once

constexpr int kWindowWidth = 1900;
constexpr int kWindowHeight = 1000;
constexpr const char* kWindowTitle = "Windows BGI";
constexpr int kWindowLeft = 0;  // top-left corner of the screen
constexpr int kWindowTop = 0;
constexpr bool kWithBackBuffer = false;      // every drawing call shows at once
constexpr bool kCloseBoxEndsProgram = true;  // the process ends with exit code 0
