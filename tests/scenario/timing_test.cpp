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
