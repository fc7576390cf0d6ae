// The whole anticlockwise road on the comb example, through every display
// mode, on the headless kit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "anticlockwise/RoadAR.h"
#include "common/RunTables.h"
#include "kit/bgikit.h"
#include "kit/headless.h"
#include "tests/support/DrawRecord.h"
#include "tests/support/RoadRunner.h"
#include "tools/CanvasReplay.h"

namespace {

std::string ExampleText()
{
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / "DataPellorin-AR.txt";
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Picture {
    long white, lightGray, lightCyan, lightMagenta, circuit;
};

Picture Count()
{
    return {kit::CountPixels(WHITE), kit::CountPixels(LIGHTGRAY), kit::CountPixels(LIGHTCYAN),
            kit::CountPixels(LIGHTMAGENTA), kit::CountPixels(LIGHTBLUE) + kit::CountPixels(LIGHTRED)};
}

TEST(EndToEndAR, CombThroughEveryModeEndsWithExitCodeZero)
{
    const std::string polygon = ExampleText();
    ASSERT_FALSE(polygon.empty()) << "examples/DataPellorin-AR.txt is missing";
    const std::string dir = road::MakeTempDir();
    const road::RoadResult r = road::RunRoad(polygon, std::vector<int>{'b', 'p', 'm', 'c', 27}, dir);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_GE(r.tables.J, 1) << "the comb has a circuit";
    ASSERT_GE(r.tables.W, 1);

    std::vector<long> keys;
    for (const kit::Call& c : kit::CallsNamed("getch"))
        keys.push_back(c.args[0]);
    EXPECT_EQ(keys, (std::vector<long>{'b', 'p', 'm', 'c', 27}));
    EXPECT_EQ(kit::ReadsPastScript(), 0);
    const std::vector<kit::Call> sounds = kit::CallsNamed("PlaySoundA");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds.back().text, "");

    const std::string png = dir + "/comb-final.png";
    ASSERT_TRUE(kit::SavePng(png.c_str()));
    std::cout << "final picture: " << png << std::endl;
    const std::vector<unsigned char> finalCanvas = draw::Canvas();

    // The picture after each mode key, as the loop waited for the next key.
    const std::vector<kit::Call> record = kit::Calls();
    std::vector<Picture> after;
    std::vector<unsigned char> circuitCanvas;
    for (int read = 2; read <= 5; read++) {
        replay::ReplayCalls(record, replay::IndexOfRead(record, read));
        after.push_back(Count());
    }
    circuitCanvas = draw::Canvas();
    const Picture& border = after[0];
    const Picture& pins = after[1];
    const Picture& mosaic = after[2];
    const Picture& circuit = after[3];

    // Border shows the outlines that every other mode erases; the help line
    // and the circuit stay throughout.
    EXPECT_GT(border.lightCyan, circuit.lightCyan);
    EXPECT_GT(border.white, circuit.white);
    EXPECT_EQ(circuit.lightMagenta, 0);
    EXPECT_GT(pins.lightMagenta, 0) << "crosses on border points";
    EXPECT_GT(pins.lightCyan, circuit.lightCyan) << "crosses on offset points";
    EXPECT_GT(mosaic.lightGray, 0);
    EXPECT_GT(mosaic.white, border.white) << "tiles filled WHITE";
    EXPECT_EQ(circuit.lightGray, 0) << "the tiles are erased again";
    EXPECT_GT(circuit.circuit, 0);
    // Escape gives Circuit mode once more: the same picture as after 'c'.
    EXPECT_TRUE(finalCanvas == circuitCanvas);
}

// The renderer's picture at a key read is the kit's copy of the canvas taken
// at that read: the same picture that replaying the record up to the read
// rebuilds, for Border mode (read 2) and Mosaic mode (read 4).
TEST(EndToEndAR, CopyAtAKeyReadIsThePictureOfThatMoment)
{
    const std::string dir = road::MakeTempDir();
    const std::vector<int> keys = {'b', 'p', 'm', 'c', 27};
    road::RunRoad(ExampleText(), keys, dir);  // leaves the file in dir
    const std::vector<kit::Call> record = kit::Calls();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    for (int read : {2, 4}) {
        SCOPED_TRACE(read);
        auto store = std::make_unique<RunTableStore>();
        RunTables tables = store->Tables();
        kit::HeadlessReset();
        kit::SetKeyScript(keys);
        kit::SetRecordLimit(0);
        kit::SnapshotAtRead(read);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        ar::RunDemoTavrinAR(tables);
        ASSERT_EQ(chdir(cwd), 0);
        ASSERT_TRUE(kit::SnapshotTaken());
        std::vector<unsigned char> copy;
        for (int y = 0; y < kit::kCanvasHeight; y++)
            for (int x = 0; x < kit::kCanvasWidth; x++)
                copy.push_back(static_cast<unsigned char>(kit::SnapshotPixel(x, y)));

        replay::ReplayCalls(record, replay::IndexOfRead(record, read));
        EXPECT_TRUE(copy == draw::Canvas());
        EXPECT_FALSE(copy == std::vector<unsigned char>(copy.size(), BLACK));
    }
    std::remove((dir + "/DataPellorin-AR.txt").c_str());
    rmdir(dir.c_str());
}

}  // namespace
