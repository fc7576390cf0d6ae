// DemoTavrin-AR: the anticlockwise demonstration.
#include "anticlockwise/RoadAR.h"
#include "common/RunTables.h"

int main()
{
    static RunTables tables;  // zeroed, and alive for the whole run
    return RunRoadOn(ar::RunDemoTavrinAR, tables);
}
