// Every text of the two programs that a test checks, held here by its words:
// the other tests compare what is drawn or printed with the code's constant,
// so a change of a constant (a well-meant spelling fix of "cirquit" or
// "occured" included) passes them and stops here.
#include "anticlockwise/SettingsAR.h"
#include "anticlockwise/ToothRepair.h"
#include "clockwise/SettingsCR.h"
#include "common/Banner.h"
#include "common/EdgeChecks.h"
#include "common/KeyLoop.h"
#include "common/ResultDisplay.h"
#include "common/Window.h"
#include "kit/headless.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RoadRunner.h"
#include "tests/support/RoadWorkDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

struct PinnedText {
    const char* what;
    const char* code;   // the program's constant
    const char* words;  // what it must say, to the blank
};

const PinnedText kPinnedTexts[] = {
    // The window.
    {"empty-input message", kEmptyInputMessage, " No cirquit to be drawn from the empty input. \n"},
    {"help line", kHelpLine,
     " You can use B/b resp. P/p resp. M/m resp. C/c to switch drawing into Border mode resp. Pin mode resp. "
     "Mosaic mode resp. Circuit mode \n"},
    {"crossing message", kCrossedEdgeMessage, "The intersection of edges was detected. This is not allowed.\n"},
    {"shared-stretch message", kSharedEdgeMessage, " You share the edges. This is not allowed. \n"},
    {"touching message", kTouchedEdgeMessage, " The Contact with other edge identified. This is not allowed. \n"},
    {"touching erase text (one blank more)", kTouchedEdgeErase,
     " The Contact with other edge identified. This is not allowed.  \n"},
    {"repeated-vertex message", kOverlapVertexMessage, " The Vertex Overlap detected. This is not allowed. \n"},
    {"repeated-vertex erase text (one blank more)", kOverlapVertexErase,
     " The Vertex Overlap detected. This is not allowed.  \n"},
    {"DemoTavrin-AR: no second tooth index", ar::kNoAlternativeMessage, " ToothIndex not defined - Error occured\n"},
    {"window caption", kWindowTitle, "Windows BGI"},
    // The banners.
    {"banner title", kBannerTitle, " Tavrin \n"},
    {"banner author credit", kBannerAuthorCredit, " Demonstration program \n"},
    {"banner performer credit", kBannerPerformerCredit, " Sound : demo tune \n"},
    {"DemoTavrin-AR: rotation line", ar::kRotationLine, " - anticlockwise rotation - \n"},
    {"DemoTavrin-CR: rotation line", cr::kRotationLine, " - clockwise rotation - \n"},
    {"DemoTavrin-AR: song line", ar::kSongLine, " Song : Lirenne ( adapted solo version )\n"},
    {"DemoTavrin-CR: song line", cr::kSongLine, " Song : Ostravel ( adapted solo version )\n"},
    {"DemoTavrin-AR: dateline", ar::kDateline, " Linz, December 2026 \n"},
    {"DemoTavrin-CR: dateline", cr::kDateline, " Linz, March 2025 \n"},
    // The console.
    {"tile without a fill point", kNoFillPointLine, "error"},
    // The files.
    {"DemoTavrin-AR: polygon file", ar::kPolygonFile, "DataPellorin-AR.txt"},
    {"DemoTavrin-CR: polygon file", cr::kPolygonFile, "DataPellorin-CR.txt"},
    {"DemoTavrin-AR: sound file", ar::kSoundFile, ".\\Lirenne.wav"},
    {"DemoTavrin-CR: sound file", cr::kSoundFile, ".\\Ostravel.wav"},
    {"DemoTavrin-AR: dump file", ar::kDumpFile, "DataPellorin_AR.txt"},
    {"DemoTavrin-CR: dump file", cr::kDumpFile, "DataPellorin.txt"},
};

class PinnedTexts : public ::testing::TestWithParam<PinnedText> {};

TEST_P(PinnedTexts, CodeSaysTheseWords)
{
    const PinnedText& t = GetParam();
    EXPECT_STREQ(t.code, t.words) << t.what;
}

INSTANTIATE_TEST_SUITE_P(All, PinnedTexts, ::testing::ValuesIn(kPinnedTexts),
                         [](const ::testing::TestParamInfo<PinnedText>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The texts each program's own checks blink, by their words, on its whole
// road: a polygon with an edge that one check rejects.
struct CheckCase {
    const char* what;
    const road::Program* program;
    std::string polygon;  // the polygon file's text
    const char* message;  // shown three times, in the check's colour
    const char* erase;    // drawn in BLACK after each showing
};

const char* const kCrossing = "The intersection of edges was detected. This is not allowed.\n";
const char* const kShared = " You share the edges. This is not allowed. \n";
const char* const kTouching = " The Contact with other edge identified. This is not allowed. \n";
const char* const kTouchingErase = " The Contact with other edge identified. This is not allowed.  \n";
const char* const kOverlap = " The Vertex Overlap detected. This is not allowed. \n";
const char* const kOverlapErase = " The Vertex Overlap detected. This is not allowed.  \n";

// The last edge runs along edge 0 against its direction (the anticlockwise
// program blinks for that), or with it (the clockwise one).
const std::string kOpposite = road::PolygonFileText({{100, 100}, {300, 100}, {200, 100}});
const std::string kSameWay =
    road::PolygonFileText({{100, 100}, {300, 100}, {300, 200}, {60, 200}, {60, 100}, {200, 100}});
// The horizontal edge 3 -> 4 ends inside edge 0.
const std::string kTouch = road::PolygonFileText({{100, 100}, {100, 300}, {200, 300}, {200, 200}, {100, 200}});
// Point 6 repeats point 2.
const std::string kRepeat =
    road::PolygonFileText({{100, 100}, {300, 100}, {300, 200}, {200, 200}, {200, 300}, {300, 300}, {300, 200}});

std::vector<CheckCase> CheckCases()
{
    return {
        {"DemoTavrin-AR crossing (the rejected-edge fixture)", &road::kAR,
         fixture::Text("rejected-edge/DataPellorin-AR.txt"), kCrossing, kCrossing},
        {"DemoTavrin-CR crossing (the rejected-edge fixture)", &road::kCR,
         fixture::Text("rejected-edge/DataPellorin-CR.txt"), kCrossing, kCrossing},
        {"DemoTavrin-AR shared stretch, opposite ways", &road::kAR, kOpposite, kShared, kShared},
        {"DemoTavrin-CR shared stretch, the same way", &road::kCR, kSameWay, kShared, kShared},
        {"DemoTavrin-AR touching edge", &road::kAR, kTouch, kTouching, kTouchingErase},
        {"DemoTavrin-CR touching edge", &road::kCR, kTouch, kTouching, kTouchingErase},
        {"DemoTavrin-AR repeated vertex", &road::kAR, kRepeat, kOverlap, kOverlapErase},
        {"DemoTavrin-CR repeated vertex", &road::kCR, kRepeat, kOverlap, kOverlapErase},
    };
}

class CheckTextsOnTheRoad : public road::WorkDirTest {};

TEST_F(CheckTextsOnTheRoad, EachProgramBlinksTheseWords)
{
    for (const CheckCase& c : CheckCases()) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.polygon.empty());
        const road::RoadResult r = road::RunRoad(*c.program, c.polygon, "x", dir_);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");

        // The texts drawn after the banner (the sound starts when it is
        // gone), but for the help line and the empty-input message.
        std::vector<std::string> texts;
        bool afterBanner = false;
        for (const kit::Call& call : kit::Calls()) {
            afterBanner = afterBanner || call.op == "PlaySoundA";
            if (afterBanner && call.op == "outtextxy" && call.text != kHelpLine && call.text != kEmptyInputMessage)
                texts.push_back(call.text);
        }
        const std::vector<std::string> blinks = {c.message, c.erase, c.message, c.erase, c.message, c.erase};
        EXPECT_EQ(texts, blinks);
    }
}

}  // namespace
