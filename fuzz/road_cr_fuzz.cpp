// libFuzzer harness for the whole clockwise road on the headless kit:
// the input is an optional "keys:" line (the key script) and the polygon
// file; see fuzz/RoadFuzz.h for what every run must satisfy.
#include "clockwise/RoadCR.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RoadFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialize(argc, argv, "fuzz_road_cr");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::RunRoadChecked(cr::RunDemoTavrinCR, fuzz::Rotation::kClockwise, "DataPellorin-CR.txt", data, size);
    return 0;
}
