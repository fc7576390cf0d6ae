// DemoTavrin-CR: the clockwise demonstration.
#include "clockwise/RoadCR.h"
#include "common/RunTables.h"

int main()
{
    static RunTableStore store;  // zeroed, and alive for the whole run
    RunTables tables = store.Tables();
    return cr::RunDemoTavrinCR(tables);
}
