// DemoTavrin-AR: the anticlockwise demonstration.
#include "anticlockwise/RoadAR.h"
#include "common/RunTables.h"

int main()
{
    static RunTableStore store;  // zeroed, and alive for the whole run
    RunTables tables = store.Tables();
    return ar::RunDemoTavrinAR(tables);
}
