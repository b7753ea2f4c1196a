// The status panel under the map, read from screenshots of the opened main
// window: its buttons drawn from the program's bitmaps, the sunken name box
// and meter, the meter's colour and length at each threshold, the memory
// button pressed and released, and the size buttons and keys.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panel_checks.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

struct ButtonCase {
    int left, top;
    const char* bitmap;
};

void ExpectButtons(const Screenshot& shot, const std::vector<ButtonCase>& buttons, const std::string& context) {
    const Point origin = PanelOrigin(shot.dump);
    for (const ButtonCase& button : buttons) {
        const BmpPicture bitmap = ReadResourceBitmap(button.bitmap);
        EXPECT_EQ(bitmap.width, 18) << button.bitmap;
        EXPECT_EQ(BitmapMismatches(shot.picture, origin.x + button.left, origin.y + button.top, bitmap), 0)
            << context << ": " << button.bitmap << " at (" << button.left << ", " << button.top << ")";
    }
}

// Counts the pixels of one colour in [left, right) x [top, bottom) of the
// panel, and gives their bounding box.
struct ColourArea {
    int count = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

ColourArea FindColour(const Screenshot& shot, std::uint32_t colour, int left, int top, int right, int bottom) {
    const Point origin = PanelOrigin(shot.dump);
    ColourArea area;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (shot.picture.At(origin.x + x, origin.y + y) != colour) continue;
            ++area.count;
            area.left = std::min(area.left, x);
            area.top = std::min(area.top, y);
            area.right = std::max(area.right, x + 1);
            area.bottom = std::max(area.bottom, y + 1);
        }
    }
    return area;
}

void ExpectRow(const Screenshot& shot, int y, int left, int right, std::uint32_t colour, const std::string& what) {
    const Point origin = PanelOrigin(shot.dump);
    for (int x = left; x < right; ++x)
        EXPECT_EQ(shot.picture.At(origin.x + x, origin.y + y), colour) << std::hex << what << std::dec << " at (" << x << ", " << y << ")";
}

void ExpectColumn(const Screenshot& shot, int x, int top, int bottom, std::uint32_t colour, const std::string& what) {
    const Point origin = PanelOrigin(shot.dump);
    for (int y = top; y < bottom; ++y)
        EXPECT_EQ(shot.picture.At(origin.x + x, origin.y + y), colour) << std::hex << what << std::dec << " at (" << x << ", " << y << ")";
}

// The name box: shadow on top and left, highlight at the bottom and right,
// each line stopping one pixel short of its end point.
void ExpectNameBoxFrame(const Screenshot& shot, const std::string& context) {
    ExpectRow(shot, 45, 5, 195, kDarkGrey, context + ": name box, top");
    ExpectColumn(shot, 5, 45, 68, kDarkGrey, context + ": name box, left");
    ExpectColumn(shot, 195, 46, 68, kWhite, context + ": name box, right");
    ExpectRow(shot, 68, 5, 195, kWhite, context + ": name box, bottom");
    ExpectRow(shot, 68, 195, 196, kLightGrey, context + ": name box, past its corner");
}

const std::vector<ButtonCase> kButtonsAtStart = {
    {130, 2, "sized2.bmp"}, {150, 2, "size3.bmp"}, {170, 2, "size4.bmp"}, {130, 24, "membit1.bmp"}};

TEST(KorvanePanel, IsDrawnUnderTheMapOnEveryScreenSize) {
    for (const char* screen : {"screen 640 480\n", "screen 800 600\n", "screen 1024 768\n"}) {
        SCOPED_TRACE(screen);
        Scenario scenario;
        Screenshot shot = RunAndPhotograph(scenario, std::string(screen) + "start korvane\n" + OpenMainWindowLine(screen));
        const json& panel = PanelWindow(shot.dump);
        ASSERT_FALSE(panel.empty());
        const std::vector<int> map = MainWindow(shot.dump).at("client").get<std::vector<int>>();
        // One pixel left of the client area, directly under the 201-pixel map.
        EXPECT_EQ(Rect(panel), (std::vector<int>{map[0] - 1, map[1] + 201, map[0] + 200, map[1] + 275}));
        EXPECT_EQ(panel.at("style").get<int>(), 0x54800000);
        ExpectButtons(shot, kButtonsAtStart, screen);
        ExpectNameBoxFrame(shot, screen);
        EXPECT_EQ(FindColour(shot, kLightGrey, 6, 46, 195, 68).count, 189 * 22) << "the name box is empty at start";
        // Both labels are black text left of the buttons, on the face colour.
        const ColourArea size = FindColour(shot, kBlack, 0, 0, 128, 24);
        const ColourArea name = FindColour(shot, kBlack, 0, 24, 128, 44);
        EXPECT_GT(size.count, 40);
        EXPECT_GT(name.count, 40);
        EXPECT_GE(size.left, 4);
        EXPECT_LE(size.left, 6);
        EXPECT_GE(name.left, 4);
        EXPECT_LE(name.left, 6);
        EXPECT_GT(name.right - name.left, size.right - size.left) << "\"Window Name\" is wider than \"Screen Size\"";
    }
}

struct MeterCase {
    int percent;
    std::uint32_t colour;
    int length;  // 38 x percent / 100, rounded down
};

// The bar is Rectangle(150, 24, 150 + L, 42) with a black outline, and the
// sunken frame is drawn over its top and left edges afterwards.
TEST(KorvanePanel, TheMeterShowsTheFreeResourcesAtEachThreshold) {
    const std::vector<MeterCase> cases = {{100, kGreen, 38}, {51, kGreen, 19}, {50, kYellow, 19},
                                          {31, kYellow, 11}, {30, kRed, 11},   {0, kRed, 0}};
    const std::string open = OpenMainWindowLine("");
    for (const MeterCase& meter : cases) {
        const std::string context = std::to_string(meter.percent) + "%";
        SCOPED_TRACE(context);
        Scenario scenario;
        Screenshot shot =
            RunAndPhotograph(scenario, "set resources " + std::to_string(meter.percent) + "\nstart korvane\n" + open);
        const int right = 150 + meter.length;  // one past the bar's outline
        // Rows 25 and 40 lie above and below the percentage text.
        for (int y : {25, 40}) {
            ExpectRow(shot, y, 151, std::max(151, right - 1), meter.colour, context + " bar");
            if (meter.length >= 2) ExpectRow(shot, y, right - 1, right, kBlack, context + " bar's right outline");
            ExpectRow(shot, y, std::max(151, right), 188, kLightGrey, context + " past the bar");
        }
        ExpectRow(shot, 41, 151, std::max(151, right), kBlack, context + " bar's bottom outline");
        ExpectRow(shot, 41, std::max(151, right), 188, kLightGrey, context + " past the bar's bottom");
        ExpectColumn(shot, 150, 24, 42, kDarkGrey, context + " meter frame, left");
        ExpectRow(shot, 24, 150, 188, kDarkGrey, context + " meter frame, top");
        ExpectRow(shot, 42, 150, 188, kWhite, context + " meter frame, bottom");
        ExpectColumn(shot, 188, 25, 43, kWhite, context + " meter frame, right");
        // The black percentage stands centred over the meter.
        const ColourArea text = FindColour(shot, kBlack, 151, 26, 188, 40);
        EXPECT_GT(text.count, 20);
        EXPECT_LE(std::abs((text.left + text.right) - (150 + 188)), 3) << text.left << ".." << text.right;
        EXPECT_GT(text.right - text.left, meter.percent == 100 ? 28 : meter.percent == 0 ? 12 : 20);
    }
}

// The press draws the button down and writes the free memory in blue over
// the name; the release draws the button up and leaves the text.
TEST(KorvanePanel, TheMemoryButtonShowsTheFreeSpaceWhilePressed) {
    Scenario scenario;
    const std::string open = OpenMainWindowLine("");
    Screenshot start = RunAndPhotograph(scenario, "start korvane\n" + open, "start");
    const Point origin = PanelOrigin(start.dump);
    const std::string at = std::to_string(origin.x + 138) + " " + std::to_string(origin.y + 32);
    Scenario pressed;
    Screenshot down = RunAndPhotograph(
        pressed, "set freespace 15728640\nstart korvane\n" + open + "mouse move " + at + "\nmouse down left\n", "down");
    Scenario released;
    Screenshot up = RunAndPhotograph(
        released, "set freespace 15728640\nstart korvane\n" + open + "mouse move " + at + "\nmouse down left\nmouse up left\n",
        "up");

    ExpectButtons(down, {{130, 24, "membitd1.bmp"}, {130, 2, "sized2.bmp"}}, "pressed");
    const ColourArea text = FindColour(down, kBlue, 6, 46, 195, 68);
    EXPECT_GT(text.count, 100);
    EXPECT_LE(std::abs((text.left + text.right) - (6 + 195)), 3) << text.left << ".." << text.right;
    EXPECT_LE(std::abs((text.top + text.bottom) - (46 + 68)), 3) << text.top << ".." << text.bottom;
    EXPECT_GT(text.right - text.left, 120) << "Free Space=15360KByte";
    EXPECT_EQ(FindColour(down, kBlack, 6, 46, 195, 68).count, 0);
    ExpectNameBoxFrame(down, "pressed");

    ExpectButtons(up, {{130, 24, "membit1.bmp"}}, "released");
    const ColourArea kept = FindColour(up, kBlue, 6, 46, 195, 68);
    EXPECT_EQ(kept.count, text.count) << "the text stays after the release";
    EXPECT_EQ(kept.left, text.left);

    // A smaller figure gives a shorter text: "Free Space=1023KByte".
    Scenario smaller;
    Screenshot small = RunAndPhotograph(
        smaller, "set freespace 1048575\nstart korvane\n" + open + "mouse move " + at + "\nmouse down left\n", "small");
    const ColourArea shorter = FindColour(small, kBlue, 6, 46, 195, 68);
    EXPECT_GT(shorter.count, 100);
    EXPECT_LT(shorter.right - shorter.left, text.right - text.left);
}

struct SizeCase {
    const char* name;
    std::string input;  // script lines after the main window is open
    int factor;         // the factor selected afterwards
};

// The map's current screen is Rectangle(100, 100, 100 + 1 + 64000 / D, ...)
// for the virtual extent D = factor x 640: 51, 34 and 26 pixels wide.
int CurrentScreenRight(int factor) {
    return 100 + 1 + 64000 / (factor * 640);
}

TEST(KorvanePanel, SizeButtonsAndKeysChooseTheFactor) {
    const std::string open = OpenMainWindowLine("");
    Scenario first;
    const Point origin = PanelOrigin(RunAndPhotograph(first, "start korvane\n" + open).dump);
    auto button = [&](int n) {
        return "click " + std::to_string(origin.x + 139 + 20 * (n - 1)) + " " + std::to_string(origin.y + 11) + "\n";
    };
    const std::vector<SizeCase> cases = {
        {"at start", "", 2},
        {"button 3", button(2), 3},
        {"button 4", button(3), 4},
        {"button 3, then 2", button(2) + button(1), 2},
        {"the selected button again", button(1), 2},
        {"key 3", "type \"3\"\n", 3},
        {"key 4, then 2", "type \"4\"\ntype \"2\"\n", 2},
        {"key 4, then 4 and 5", "type \"4\"\ntype \"4\"\ntype \"5\"\n", 4},
        {"other characters", "type \"5a1 \"\n", 2},
    };
    const char* const bitmaps[3][2] = {{"size2.bmp", "sized2.bmp"}, {"size3.bmp", "sized3.bmp"}, {"size4.bmp", "sized4.bmp"}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario scenario;
        Screenshot shot = RunAndPhotograph(scenario, "start korvane\n" + open + c.input);
        std::vector<ButtonCase> buttons;
        for (int n = 0; n < 3; ++n) buttons.push_back({130 + 20 * n, 2, bitmaps[n][c.factor == n + 2 ? 1 : 0]});
        ExpectButtons(shot, buttons, c.name);
        // The current screen on the map shows the new scale.
        const std::vector<int> map = MainWindow(shot.dump).at("client").get<std::vector<int>>();
        const int right = CurrentScreenRight(c.factor);
        EXPECT_EQ(shot.picture.At(map[0] + right - 1, map[1] + 110), kBlack) << "current screen's right outline";
        EXPECT_EQ(shot.picture.At(map[0] + right - 2, map[1] + 110), kGrey);
        EXPECT_EQ(shot.picture.At(map[0] + right, map[1] + 110), kLightGrey);
    }
}

struct NameCase {
    const char* title;
    bool shown;  // the tile writes the title into the name box
};

// The screen point of the middle of the first tile on the map.
std::string OnFirstTile(const json& dump) {
    const json& main = MainWindow(dump);
    if (main.contains("children"))
        for (const json& child : main.at("children"))
            if (child.at("class") == "VIRTUAL") {
                const std::vector<int> r = Rect(child);
                return std::to_string((r[0] + r[2]) / 2) + " " + std::to_string((r[1] + r[3]) / 2);
            }
    ADD_FAILURE() << "no tile";
    return "0 0";
}

// A mouse move over a tile names its window in the name box, centred and
// cut at the box; an empty title or one that begins with a blank is not
// written, and the box stays empty.
TEST(KorvanePanel, TheNameBoxShowsTheWindowLastPointedAtOnTheMap) {
    const std::string open = OpenMainWindowLine("");
    for (const NameCase& c : {NameCase{"Notes", true}, NameCase{"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", true},
                              NameCase{"Caf\xC3\xA9 \xC3\x84gypten", true}, NameCase{"", false},
                              NameCase{" Lead", false}}) {
        SCOPED_TRACE(c.title);
        const std::string script = std::string("app \"") + c.title + "\" 300 100 200 150\nstart korvane\n" + open;
        Scenario probe;
        const json opened = RunAndPhotograph(probe, script).dump;
        Scenario scenario;
        Screenshot shot = RunAndPhotograph(scenario, script + "mouse move " + OnFirstTile(opened) + "\n");
        ExpectNameBoxFrame(shot, c.title);
        // Around the box, between the label and the main window's bottom
        // border over the panel's last row, nothing.
        EXPECT_EQ(FindColour(shot, kBlack, 0, 43, 199, 45).count + FindColour(shot, kBlack, 0, 69, 199, 71).count +
                      FindColour(shot, kBlack, 0, 43, 5, 71).count + FindColour(shot, kBlack, 196, 43, 199, 71).count,
                  0);
        const ColourArea text = FindColour(shot, kBlack, 6, 46, 195, 68);
        if (!c.shown) {
            EXPECT_EQ(text.count, 0);
            continue;
        }
        EXPECT_GT(text.count, 20);
        EXPECT_LE(text.bottom, 66) << "the tile repaints (6, 46, 195, 66) only";
        EXPECT_LE(std::abs((text.left + text.right) - (5 + 195)), 3) << text.left << ".." << text.right;
    }
}

// The meter is fetched at every paint but reaches the screen only where
// its area is repainted: a new figure shows once a tracked window is made
// or destroyed, which invalidates the meter.
TEST(KorvanePanel, TheMeterFollowsTheResourcesWhenAWindowComesOrGoes) {
    struct Step {
        const char* name;
        std::string lines;
        std::uint32_t colour;  // inside the bar, left of the percentage
    };
    const std::string start = "set resources 100\napp \"Notes\" 300 100 200 150\nstart korvane\n" +
                              OpenMainWindowLine("") + "set resources 30\n";
    for (const Step& step : {Step{"the figure changes", "", kGreen},
                             Step{"a window is made", "app \"Mail\" 320 300 200 100\n", kRed},
                             Step{"a window is destroyed",
                                  "app \"Mail\" 320 300 200 100\nset resources 50\ndo \"Notes\" destroy\n", kYellow}}) {
        SCOPED_TRACE(step.name);
        Scenario scenario;
        Screenshot shot = RunAndPhotograph(scenario, start + step.lines);
        const Point origin = PanelOrigin(shot.dump);
        EXPECT_EQ(shot.picture.At(origin.x + 152, origin.y + 25), step.colour);
    }
}

}  // namespace
}  // namespace korvane::scenario
