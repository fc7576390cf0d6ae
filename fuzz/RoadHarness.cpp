// The libFuzzer entry points of the road harnesses: each harness names its
// road in kRoadHarness (road_ar_fuzz.cpp, road_cr_fuzz.cpp).
#include "fuzz/FuzzSupport.h"
#include "fuzz/RoadFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialize(argc, argv, fuzz::kRoadHarness.name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::RoadHarness& h = fuzz::kRoadHarness;
    fuzz::RunRoadChecked(h.road, h.rotation, h.xgrid, h.ygrid, h.polygonFile, data, size);
    return 0;
}
