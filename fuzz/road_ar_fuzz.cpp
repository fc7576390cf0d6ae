// libFuzzer harness for the whole anticlockwise road on the headless kit:
// the input is an optional "keys:" line (the key script) and the polygon
// file; see fuzz/RoadFuzz.h for what every run must satisfy.
#include "anticlockwise/RoadAR.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RoadFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialize(argc, argv, "fuzz_road_ar");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::RunRoadChecked(ar::RunDemoTavrinAR, fuzz::Rotation::kAnticlockwise, "DataPellorin-AR.txt", data, size);
    return 0;
}
