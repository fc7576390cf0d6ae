// Circuits of small polygon files through the whole road of either program:
// each case is the smallest outline that shows one decision of the circuit
// work, and the final circuit is compared point by point.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RoadRunner.h"
#include "tests/support/RoadWorkDir.h"

namespace {

using road::Point;

struct Case {
    const char* what;
    const road::Program* program;
    std::vector<Point> polygon;  // as the file gives it
    std::vector<Point> circuit;  // the final circuit U[0..W]
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class CircuitRoad : public road::WorkDirTest, public ::testing::WithParamInterface<Case> {};

// The run ends at the first key ('x' selects no mode).
TEST_P(CircuitRoad, GivesTheCircuit)
{
    const Case& c = GetParam();
    const road::RoadResult r = road::RunRoad(*c.program, road::PolygonFileText(c.polygon), "x", dir_);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_GE(r.tables.J, 1);
    EXPECT_EQ(road::Points(r.tables.U, r.tables.W), c.circuit);
}

const Case kCases[] = {
    // The chain's last three edges form a tooth (up, left, down, 12 apart):
    // the circuit crosses it through the tip's offset vertex on the shorter
    // way to the chain's end, (200, 72), not (212, 72).
    {"tooth formed by the last edges of an open chain is crossed the shorter way",
     &road::kAR,
     {{400, 300}, {400, 100}, {212, 100}, {212, 60}, {200, 60}, {200, 100}},
     {{200, 100}, {200, 72}, {212, 100}, {388, 112}, {388, 300}}},
    // A tooth one grid step wide on a rectangle: the offset vertices of its
    // tip are the two polygon corners at its foot, and the routes through
    // them are equally long. From the tip the circuit turns right at the
    // route's end, an offset point (tag 'r', not 'b'), so the tie goes to the
    // first route, through the tooth point's own offset vertex.
    {"tie at a tooth on the top edge goes to the first route",
     &road::kAR,
     {{60, 60}, {60, 180}, {168, 180}, {168, 60}, {120, 60}, {120, 48}, {108, 48}, {108, 60}, {60, 60}},
     {{156, 168}, {72, 168}, {72, 72}, {108, 60}, {156, 72}, {156, 168}}},
    {"tie at a tooth on the bottom edge goes to the first route",
     &road::kAR,
     {{60, 60}, {60, 180}, {108, 180}, {108, 192}, {120, 192}, {120, 180}, {168, 180}, {168, 60}, {60, 60}},
     {{156, 168}, {120, 180}, {72, 168}, {72, 72}, {156, 72}, {156, 168}}},
    // Small outlines of 12-pixel cells, where the offset polygon folds over
    // itself and the circuit work meets its rarer rules.
    // The tooth is reached with circuit points standing on its tip's offset
    // vertices: the last two points are looked at, not the last alone, and
    // those on the tip go before the tooth is crossed.
    {"points already on the tip go, of the last two",
     &road::kAR,
     {{900, 500}, {912, 500}, {912, 512}, {924, 512}, {924, 524}, {912, 524}, {912, 536}, {900, 536}, {900, 524},
      {900, 512}},
     {{900, 500}, {912, 512}}},
    // A tie at a tooth whose route ends one point before the circuit's last
    // point: the turn towards that last point still decides it.
    {"tie decided by the turn towards the circuit's last point",
     &road::kAR,
     {{876, 488}, {900, 488}, {900, 464}, {912, 464}, {912, 488}, {936, 488}, {936, 512}, {912, 512}, {912, 536},
      {900, 536}, {900, 524}, {876, 524}, {876, 488}},
     {{924, 500}, {900, 524}, {888, 512}, {888, 500}, {900, 488}, {900, 476}, {924, 500}}},
    // The route's end is the offset vertex beside a further tooth point that
    // kept its tag 'f': the route runs on to the point after that one.
    {"route runs on past a further tooth point tagged f",
     &road::kAR,
     {{864, 476}, {876, 476}, {876, 464}, {888, 464}, {888, 452}, {900, 452}, {900, 440}, {912, 440}, {912, 452},
      {936, 452}, {936, 464}, {924, 464}, {924, 476}, {912, 476}, {912, 512}, {924, 512}, {924, 524}, {900, 524},
      {900, 512}, {888, 512}, {888, 500}, {876, 500}, {876, 488}, {864, 488}, {864, 476}},
     {{924, 452}, {912, 476}, {912, 512}, {876, 488}, {912, 452}, {924, 452}}},
};

INSTANTIATE_TEST_SUITE_P(SmallPolygons, CircuitRoad, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9'))
                                     name += *p;
                                 else if (*p == ' ')
                                     name += '_';
                             return name;
                         });

}  // namespace
