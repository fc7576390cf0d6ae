// libFuzzer harness for the whole anticlockwise road on the headless kit:
// the input is an optional "keys:" line (the key script) and the polygon
// file; see fuzz/RoadFuzz.h for what every run must satisfy.
#include "anticlockwise/RoadAR.h"
#include "anticlockwise/SettingsAR.h"
#include "fuzz/RoadFuzz.h"

const fuzz::RoadHarness fuzz::kRoadHarness = {.name = "fuzz_road_ar",
                                              .road = ar::RunDemoTavrinAR,
                                              .rotation = Rotation::kAnticlockwise,
                                              .xgrid = ar::Xgrid,
                                              .ygrid = ar::Ygrid,
                                              .polygonFile = ar::kPolygonFile};
