// libFuzzer harness for the whole clockwise road on the headless kit:
// the input is an optional "keys:" line (the key script) and the polygon
// file; see fuzz/RoadFuzz.h for what every run must satisfy.
#include "clockwise/RoadCR.h"
#include "clockwise/SettingsCR.h"
#include "fuzz/RoadFuzz.h"

const fuzz::RoadHarness fuzz::kRoadHarness = {.name = "fuzz_road_cr",
                                              .road = cr::RunDemoTavrinCR,
                                              .rotation = Rotation::kClockwise,
                                              .xgrid = cr::Xgrid,
                                              .ygrid = cr::Ygrid,
                                              .polygonFile = cr::kPolygonFile};
