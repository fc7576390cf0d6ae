// The graphics window both programs open: size, caption and place.
#pragma once

#include "kit/bgikit.h"

// Its size is the kit's whole canvas, kit::kCanvasWidth x kit::kCanvasHeight.
constexpr const char* kWindowTitle = "Windows BGI";
constexpr int kWindowLeft = 0;  // top-left corner of the screen
constexpr int kWindowTop = 0;
constexpr bool kWithBackBuffer = false;      // every drawing call shows at once
constexpr bool kCloseBoxEndsProgram = true;  // the process ends with exit code 0
