// The script's clock: commands start 1000 ms apart and `wait` adds to that.
#include <gtest/gtest.h>

#include <cstring>

#include <png.h>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

TEST(ScriptClock, EachCommandStarts1000MsAfterThePreviousOne) {
    Scenario scenario;
    RunResult result = scenario.Run(
        "dump t0.json\n"
        "# comments and blank lines take no time\n"
        "\n"
        "dump t1.json\n"
        "click 5 5\n"
        "dump t3.json\n"
        "wait 250\n"
        "dump t5.json\n"
        "drag 10 10 50 50 200\n"
        "dump t7.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    auto time = [&](const char* file) { return scenario.ReadJson(file).at("time").get<long>(); };
    long start = time("t0.json");
    EXPECT_EQ(time("t1.json") - start, 1000);
    EXPECT_EQ(time("t3.json") - start, 3000);
    EXPECT_EQ(time("t5.json") - start, 5250);
    // The drag starts at 6250 and its release comes 2020 ms later, past the
    // usual start of the next command, which therefore waits for it.
    EXPECT_EQ(time("t7.json") - start, 8270);
}

TEST(ScreenCommand, BeforeAnyProgramItChangesTheScreenAndKeepsTheClock) {
    Scenario scenario;
    RunResult result = scenario.Run("dump a.json\nscreen 1024 768\ndump b.json\napp \"Big\" 0 0 10 10 maximized\ndump c.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    nlohmann::json before = scenario.ReadJson("a.json"), after = scenario.ReadJson("b.json");
    EXPECT_EQ(before.at("screen"), (nlohmann::json{{"width", 640}, {"height", 480}}));
    EXPECT_EQ(after.at("screen"), (nlohmann::json{{"width", 1024}, {"height", 768}}));
    // `screen` acts on the boot options and takes no time of its own.
    EXPECT_EQ(after.at("time").get<long>() - before.at("time").get<long>(), 1000);
    nlohmann::json last = scenario.ReadJson("c.json");
    ASSERT_NE(FindWindow(last, "Big"), nullptr);
    EXPECT_EQ(Rect(*FindWindow(last, "Big")), (std::vector<int>{-4, -4, 1028, 772}));
}

TEST(Screenshot, WritesAPngOfTheWholeScreen) {
    Scenario scenario;
    RunResult result = scenario.Run("screen 800 600\napp \"Pic\" 10 10 200 100\nscreenshot shots/screen.png\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (scenario.Folder() / "shots" / "screen.png").c_str()));
    EXPECT_EQ(image.width, 800u);
    EXPECT_EQ(image.height, 600u);
    png_image_free(&image);
}

}  // namespace
}  // namespace korvane::scenario
