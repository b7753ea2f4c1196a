// The colour dialog and the message box of a real program, driven through
// korvane-desktop's script: TDLGAPP opens ChooseColor at once and writes the
// outcome in its title, then shows a message box without a caption.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

const nlohmann::json* FindChild(const nlohmann::json& window, int id) {
    for (const auto& child : window["children"])
        if (child["id"].get<int>() == id) return &child;
    return nullptr;
}

std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// The centre of swatch `index` of a grid in the dump, as "X Y".
std::string SwatchCentre(const nlohmann::json& grid, int rows, int index) {
    const std::vector<int> r = Rect(grid);
    const int width = r[2] - r[0], height = r[3] - r[1];
    return Point(r[0] + (index % 8) * (width / 8) + width / 16,
                 r[1] + (index / 8) * (height / rows) + height / (2 * rows));
}

class ColourScenario : public ::testing::Test {
protected:
    // A first run that only opens the dialog tells where its parts lie.
    void SetUp() override {
        RunResult first = layout.Run("start TDLGAPP\ndump layout.json\n");
        ASSERT_EQ(first.exitStatus, 0) << first.errors;
        const nlohmann::json dump = layout.ReadJson("layout.json");
        const nlohmann::json* dialog = FindWindow(dump, "Color");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ((*dialog)["owner"], (*FindWindow(dump, "Dialog App"))["hwnd"]);
        EXPECT_FALSE((*FindWindow(dump, "Dialog App"))["enabled"].get<bool>());
        basic = *FindChild(*dialog, 720);
        custom = *FindChild(*dialog, 721);
    }
    Scenario layout;
    nlohmann::json basic, custom;
};

TEST_F(ColourScenario, AClickAndOkGiveTheColourToTheProgram) {
    Scenario run;
    RunResult result = run.Run("start TDLGAPP\nclick " + SwatchCentre(basic, 6, 28) +
                               "\nclick \"OK\"\ndump after.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const nlohmann::json dump = run.ReadJson("after.json");
    EXPECT_NE(FindWindow(dump, "Colour 1 FF0000"), nullptr) << dump.dump();  // basic swatch 28: blue
    EXPECT_NE(FindWindow(dump, "Error"), nullptr);  // the message box without a caption of its own
}

TEST_F(ColourScenario, EscapeCancelsAndKeepsTheInitialColour) {
    Scenario run;
    RunResult result = run.Run("start TDLGAPP\nkey RIGHT\nkey ESCAPE\ndump after.json\nkey RETURN\ndump end.json\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_NE(FindWindow(run.ReadJson("after.json"), "Colour 0 030201"), nullptr);
    EXPECT_NE(FindWindow(run.ReadJson("end.json"), "Finished"), nullptr);
}

TEST_F(ColourScenario, TheCustomColoursAreOnTheScreen) {
    Scenario run;
    RunResult result = run.Run("start TDLGAPP\nscreenshot shot.png\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (run.Folder() / "shot.png").c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    for (int i = 0; i < 16; ++i) {
        const std::string centre = SwatchCentre(custom, 2, i);
        const int x = std::stoi(centre.substr(0, centre.find(' ')));
        const int y = std::stoi(centre.substr(centre.find(' ') + 1));
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
        EXPECT_EQ(p[0], 10 * i) << "swatch " << i;
        EXPECT_EQ(p[1], 200 - 10 * i) << "swatch " << i;
        EXPECT_EQ(p[2], 40) << "swatch " << i;
    }
}

// DEMOAPP's About box is modal over its window, and its Colour command
// repaints the window in the colour chosen (white is basic swatch 47, the
// swatch left of it RGB(64, 0, 64)).
TEST(DemoAppDialogs, AboutIsModalAndColourRepaintsTheWindow) {
    Scenario run;
    RunResult result = run.Run(
        "app \"Demo\" 20 20 300 200\nmenu \"Demo\" \"App\" \"About...\"\ndump about.json\nkey RETURN\n"
        "menu \"Demo\" \"App\" \"Colour...\"\nkey LEFT\nkey RETURN\ndump colour.json\nscreenshot shot.png\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const nlohmann::json about = run.ReadJson("about.json");
    const nlohmann::json* box = FindWindow(about, "About DEMOAPP");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ((*box)["owner"], (*FindWindow(about, "Demo"))["hwnd"]);
    EXPECT_FALSE((*FindWindow(about, "Demo"))["enabled"].get<bool>());
    const nlohmann::json colour = run.ReadJson("colour.json");
    EXPECT_EQ(FindWindow(colour, "About DEMOAPP"), nullptr);
    EXPECT_EQ(FindWindow(colour, "Color"), nullptr);
    const nlohmann::json* demo = FindWindow(colour, "Demo");
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ((*demo)["extra"], "40004001");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (run.Folder() / "shot.png").c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    const std::vector<int> client = (*demo)["client"].get<std::vector<int>>();
    const unsigned char* p = &pixels[(static_cast<std::size_t>(client[1] + 3) * image.width + client[0] + 3) * 3];
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{64, 0, 64}));
}

}  // namespace
}  // namespace korvane::scenario
