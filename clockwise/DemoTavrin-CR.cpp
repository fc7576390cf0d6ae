// DemoTavrin-CR: the clockwise demonstration.
#include "clockwise/RoadCR.h"
#include "common/RunTables.h"

int main()
{
    static RunTables tables;  // zeroed, and alive for the whole run
    return RunRoadOn(cr::RunDemoTavrinCR, tables);
}
