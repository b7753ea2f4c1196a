// The edge bar and its title preview, driven as a person uses them: a right
// click on the desktop shows the bar, its buttons open the main window or
// scroll the view, and resting on an arrow names the window that the
// scroll would bring onto the screen. Judged by dumps and screenshots.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "live_map.h"
#include "panel_checks.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

// The bar is the untitled dialog owned by the main window, the preview the
// one owned by the bar.
const json& OwnedDialog(const json& dump, int owner, const char* what) {
    static const json missing = json::object();
    for (const json& window : dump.at("windows"))
        if (window.at("class") == "#32770" && window.at("owner") == owner) return window;
    ADD_FAILURE() << "no " << what << "\n" << dump.dump(1);
    return missing;
}

const json& EdgeBar(const json& dump) {
    return OwnedDialog(dump, MainWindow(dump).value("hwnd", -1), "edge bar");
}

const json& Preview(const json& dump) {
    return OwnedDialog(dump, EdgeBar(dump).value("hwnd", -1), "title preview");
}

bool Visible(const json& window) {
    return window.value("visible", false);
}

// The screen point of the middle of edge-bar button n (1 to 5), 8 pixels
// below the top of the bar's client area.
std::string OnButton(const json& dump, int n) {
    const std::vector<int> client = EdgeBar(dump).at("client").get<std::vector<int>>();
    const int middle = n == 1 ? 20 : 40 + 20 * (n - 2) + 10;
    return std::to_string(client[0] + middle) + " " + std::to_string(client[1] + 8);
}

// The number of pixels of a colour in [left, right) x [top, bottom) of the screen.
int CountColour(const ScreenPicture& picture, std::uint32_t colour, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (picture.At(x, y) == colour) ++count;
    return count;
}

// Runs the script, then dumps the state into NAME.json.
json RunAndDump(Scenario& scenario, const std::string& script, const std::string& name = "state") {
    RunResult result = scenario.Run(script + "dump " + name + ".json\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    return scenario.Exists(name + ".json") ? scenario.ReadJson(name + ".json") : json::object();
}

struct ScreenCase {
    const char* screen;
    int x, y;  // the right click on the empty desktop
};

// The bar stands 94 pixels left of the click and 10 above it, 4c + 40 by c
// with the caption height c = 20, on top but not topmost. Its first button
// shows the blue logo word, the four arrows point their own way.
TEST(KorvaneEdgeBar, IsShownUnderARightClickOnTheDesktopWithItsFiveButtons) {
    const std::vector<ScreenCase> cases = {{"screen 640 480\n", 300, 200}, {"screen 1024 768\n", 900, 700},
                                           {"screen 800 600\n", 120, 40}};
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.screen);
        Scenario scenario;
        Screenshot shot = RunAndPhotograph(scenario, std::string(c.screen) + "start korvane\nclick right " +
                                                         std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
        const json& bar = EdgeBar(shot.dump);
        ASSERT_FALSE(bar.empty());
        const int left = c.x - 94, top = c.y - 10;
        EXPECT_EQ(Rect(bar), (std::vector<int>{left, top, left + 120, top + 20}));
        EXPECT_EQ(bar.at("client"), json({left + 1, top + 1, left + 119, top + 19}));
        EXPECT_TRUE(Visible(bar));
        EXPECT_FALSE(bar.at("topmost").get<bool>());
        EXPECT_EQ(bar.at("style").get<long>() & ~0x10000000L, 0x80800000L) << "WS_POPUP | WS_BORDER";
        const json& preview = Preview(shot.dump);
        EXPECT_FALSE(Visible(preview));
        std::vector<int> previewRect = Rect(preview);
        ASSERT_EQ(previewRect.size(), 4u);
        EXPECT_EQ(previewRect[2] - previewRect[0], 220);
        EXPECT_EQ(previewRect[3] - previewRect[1], 20);

        const int cx = left + 1, cy = top + 1;  // the bar's client origin
        EXPECT_GT(CountColour(shot.picture, kBlue, cx + 2, cy + 2, cx + 38, cy + 17), 60) << "the logo word";
        EXPECT_EQ(CountColour(shot.picture, kBlue, cx + 40, cy, cx + 118, cy + 18), 0) << "no blue on the arrows";
        for (int x : {0, 40, 60, 80, 100})
            EXPECT_EQ(shot.picture.At(cx + x, cy + 8), kBlack) << "the outer frame of the button at " << x;
        // The glyph of each arrow, inside its frame: its tip, one black pixel,
        // is the row or column farthest in the arrow's direction.
        struct ArrowCase {
            const char* name;
            int left;
            bool vertical, tipFirst;
        };
        for (const ArrowCase& arrow : {ArrowCase{"up", 40, true, true}, ArrowCase{"down", 60, true, false},
                                       ArrowCase{"left", 80, false, true}, ArrowCase{"right", 100, false, false}}) {
            std::vector<int> lines(20, 0);
            for (int y = 3; y < 17; ++y)
                for (int x = 3; x < 17; ++x)
                    if (shot.picture.At(cx + arrow.left + x, cy + y) == kBlack) ++lines[arrow.vertical ? y : x];
            auto first = std::find_if(lines.begin(), lines.end(), [](int n) { return n > 0; });
            auto last = std::find_if(lines.rbegin(), lines.rend(), [](int n) { return n > 0; });
            ASSERT_TRUE(first != lines.end()) << arrow.name << ": no glyph";
            EXPECT_EQ(arrow.tipFirst ? *first : *last, 1) << arrow.name << ": the tip";
            EXPECT_GT(arrow.tipFirst ? *last : *first, 1) << arrow.name << ": the shaft";
        }
    }
}

struct ButtonCase {
    const char* name;
    bool dragOff;
    int button;
    std::vector<int> notes;  // Notes' rectangle afterwards
    bool barShown;           // the bar stays at (0, 0) after the click
};

// Notes stands at (40, 40, 340, 240); an arrow moves every window by one
// screen against its direction's neighbour: up by 480, down, left by 640,
// right. With drag mode ON the bar hides itself after a click, with it OFF
// it stays at the top left corner.
TEST(KorvaneEdgeBar, ArrowsScrollByOneScreenAndTheDragModeDecidesWhetherTheBarStays) {
    const std::string open = OpenMainWindowLine("");
    const std::vector<int> home = {40, 40, 340, 240};
    const std::vector<ButtonCase> cases = {
        {"up, drag mode on", false, 2, {40, -440, 340, -240}, false},
        {"down, drag mode on", false, 3, {40, 520, 340, 720}, false},
        {"left, drag mode on", false, 4, {-600, 40, -300, 240}, false},
        {"right, drag mode on", false, 5, {680, 40, 980, 240}, false},
        {"up, drag mode off", true, 2, {40, -440, 340, -240}, true},
        {"right, drag mode off", true, 5, {680, 40, 980, 240}, true},
        {"the restore button, drag mode off", true, 1, home, true},
        {"the bar's border, drag mode on", false, 0, home, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drag mode OFF is chosen in the open main window, which shows the bar
        // at the top left corner; ON, the bar comes with a desktop click.
        std::string script = "app \"Notes\" 40 40 300 200\nstart korvane\n";
        script += c.dragOff ? open + "menu \"KorVane\" \"Options\" \"DragMode\" \"OFF\"\n" : "click right 400 350\n";
        Scenario probe;
        const json before = RunAndDump(probe, script);
        ASSERT_TRUE(Visible(EdgeBar(before)));
        // Button 0 stands for the bottom row of the bar's border, outside
        // its client area and so outside every button.
        const std::vector<int> bar = Rect(EdgeBar(before));
        const std::string at = c.button == 0 ? std::to_string(bar[0] + 30) + " " + std::to_string(bar[3] - 1)
                                             : OnButton(before, c.button);
        Scenario scenario;
        const json after = RunAndDump(scenario, script + "click " + at + "\n");
        EXPECT_EQ(RectOf(after, "Notes"), c.notes);
        const json& edge = EdgeBar(after);
        if (c.button == 0) {
            EXPECT_EQ(Rect(edge), bar) << "a click outside the buttons is no click on the bar";
            continue;
        }
        EXPECT_EQ(Visible(edge), c.barShown);
        EXPECT_EQ(Rect(edge), (std::vector<int>{0, 0, 120, 20}));
        EXPECT_FALSE(Visible(Preview(after)));
        EXPECT_TRUE(Visible(MainWindow(after)));
        EXPECT_EQ(MainWindow(after).at("iconic"), !c.dragOff) << "the main window stays as it was";
    }
}

// The first button opens the iconic main window; a maximised window hides
// the main window and puts the bar on its caption, and an arrow of the bar
// then scrolls and brings the main window back.
TEST(KorvaneEdgeBar, TheRestoreButtonOpensTheIconAndAnyButtonShowsAHiddenMainWindow) {
    Scenario probe;
    const std::string clicked = "app \"Notes\" 40 40 300 200\nstart korvane\nclick right 400 350\n";
    const json shown = RunAndDump(probe, clicked);
    Scenario restoring;
    const json restored = RunAndDump(restoring, clicked + "click " + OnButton(shown, 1) + "\n");
    EXPECT_FALSE(MainWindow(restored).at("iconic").get<bool>());
    EXPECT_EQ(Rect(MainWindow(restored)), (std::vector<int>{0, 24, 201, 337}));
    EXPECT_FALSE(Visible(EdgeBar(restored)));

    const std::string zoomed = "app \"Notes\" 40 40 300 200\nstart korvane\ndo \"Notes\" maximize\n";
    Scenario caption;
    const json onCaption = RunAndDump(caption, zoomed);
    EXPECT_EQ(Rect(EdgeBar(onCaption)), (std::vector<int>{56, -2, 176, 18})) << "60 right of (-4, -4), 2 down";
    EXPECT_TRUE(EdgeBar(onCaption).at("topmost").get<bool>());
    EXPECT_FALSE(Visible(MainWindow(onCaption)));
    Scenario scrolling;
    const json scrolled = RunAndDump(scrolling, zoomed + "click " + OnButton(onCaption, 4) + "\n");
    EXPECT_EQ(RectOf(scrolled, "Notes"), (std::vector<int>{-644, -4, 4, 484}));
    EXPECT_TRUE(Visible(MainWindow(scrolled)));
    EXPECT_TRUE(MainWindow(scrolled).at("iconic").get<bool>());
    EXPECT_FALSE(Visible(EdgeBar(scrolled)));

    // Restoring a tracked window sends the bar home, topmost and shown.
    Scenario back;
    const json home = RunAndDump(back, zoomed + "do \"Notes\" restore\n");
    EXPECT_EQ(Rect(EdgeBar(home)), (std::vector<int>{0, 0, 120, 20}));
    EXPECT_TRUE(Visible(EdgeBar(home)));
    EXPECT_TRUE(EdgeBar(home).at("topmost").get<bool>());
    EXPECT_TRUE(Visible(MainWindow(home)));
}

struct PreviewCase {
    const char* name;
    std::string apps;   // script lines before KORVANE starts
    int button;         // the arrow the pointer rests on
    const char* named;  // the title in the preview, nullptr when it stays hidden
};

// The bar is shown by a right click at (300, 200), so it stands at
// (206, 190); button n's middle lies at client x 40 + 20 (n - 2) + 10.
TEST(KorvaneEdgeBar, ThePreviewNamesTheFirstWindowInTheTableThatTheScrollWouldBring) {
    const std::vector<PreviewCase> cases = {
        {"on the screen below", "app \"Below\" 0 500 300 200\n", 2, "Below"},
        {"below, in the current screen's columns", "app \"Below\" 600 500 100 200\n", 2, "Below"},
        {"partly on the current screen", "app \"Partly\" 600 300 100 400\n", 2, nullptr},
        {"below, right of the target's last column", "app \"Edge\" 639 500 100 200\n", 2, nullptr},
        {"below, in the target's last column", "app \"Edge\" 638 500 100 200\n", 2, "Edge"},
        {"on the screen above", "app \"Above\" 100 -300 200 200\n", 3, "Above"},
        {"above, for the up arrow", "app \"Above\" 100 -300 200 200\n", 2, nullptr},
        {"on the screen to the left", "app \"West\" -500 100 200 200\n", 5, "West"},
        {"maximised on the screen to the right", "app \"Wide\" 10 10 300 200 maximized\ndo \"Wide\" move 636 -4\n", 4,
         "Wide"},
        {"as large, not maximised", "app \"Wide\" 636 -4 648 488\n", 4, nullptr},
        // The census lists the front window first; the nearer, larger one
        // behind it is not preferred.
        {"the first of two, far", "app \"Near\" 0 490 600 400\napp \"Far\" 0 900 100 50\n", 2, "Far"},
        {"the first of two, near", "app \"Far\" 0 900 100 50\napp \"Near\" 0 490 600 400\n", 2, "Near"},
        {"an empty title", "app \"\" 0 500 300 200\n", 2, ""},
        {"no window there", "app \"Notes\" 400 250 200 150\n", 4, nullptr},
        // The targets follow the screen size.
        {"below a 1024 x 768 screen", "screen 1024 768\napp \"Below\" 0 800 300 200\n", 2, "Below"},
        {"on a 1024 x 768 screen", "screen 1024 768\napp \"Below\" 0 500 300 200\n", 2, nullptr},
        {"right of a 1024 x 768 screen", "screen 1024 768\napp \"East\" 1100 100 200 200\n", 4, "East"},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = c.apps + "start korvane\nclick right 300 200\n";
        const int x = 40 + 20 * (c.button - 2) + 10;
        Scenario scenario;
        Screenshot shot = RunAndPhotograph(scenario, script + "mouse move " + std::to_string(207 + x) + " 199\n");
        const json& preview = Preview(shot.dump);
        EXPECT_EQ(Visible(preview), c.named != nullptr);
        if (c.named == nullptr) {
            EXPECT_EQ(Rect(preview), (std::vector<int>{0, 0, 220, 20})) << "hidden at the top left corner";
            continue;
        }
        // 6 pixels under the bar, its left edge 100 pixels left of the pointer.
        EXPECT_EQ(Rect(preview), (std::vector<int>{206 + x - 100, 216, 206 + x + 120, 236}));
        const int dark = CountColour(shot.picture, kBlack, 206 + x - 99, 217, 206 + x + 119, 235);
        if (std::string(c.named).empty()) EXPECT_EQ(dark, 0) << "an empty preview";
        else EXPECT_GT(dark, 30) << "the title in black";
    }
}

// The preview changes only when the pointer goes from one button to
// another, and the bar remembers the last button while it is hidden.
TEST(KorvaneEdgeBar, ThePreviewIsSearchedOnlyWhenThePointerChangesButtons) {
    const std::string start = "app \"Below\" 0 500 300 200\nstart korvane\nclick right 300 200\nmouse move 257 199\n";
    // Below moves onto the screen above; within the up arrow nothing is
    // searched again, the down arrow finds it there.
    const std::string moved = start + "do \"Below\" move 0 -300\n";
    Scenario within;
    const json same = RunAndDump(within, moved + "mouse move 253 197\n");
    EXPECT_TRUE(Visible(Preview(same)));
    EXPECT_EQ(Rect(Preview(same)), (std::vector<int>{156, 216, 376, 236}));
    Scenario across;
    const json other = RunAndDump(across, moved + "mouse move 277 199\n");
    EXPECT_TRUE(Visible(Preview(other)));
    EXPECT_EQ(Rect(Preview(other)), (std::vector<int>{176, 216, 396, 236}));
    Scenario first;
    const json onRestore = RunAndDump(first, start + "mouse move 220 199\n");
    EXPECT_FALSE(Visible(Preview(onRestore))) << "the restore button hides the preview";

    // A right press hides the bar and leaves the preview. Shown again
    // elsewhere, the bar is entered over the up arrow, the last button:
    // no search, the preview stays where it was; the down arrow searches.
    const std::string hidden = start + "mouse down right\nmouse up right\n";
    Scenario pressed;
    const json afterPress = RunAndDump(pressed, hidden);
    EXPECT_FALSE(Visible(EdgeBar(afterPress)));
    EXPECT_EQ(Rect(EdgeBar(afterPress)), (std::vector<int>{0, 0, 120, 20}));
    EXPECT_TRUE(Visible(Preview(afterPress)));
    EXPECT_EQ(Rect(Preview(afterPress)), (std::vector<int>{156, 216, 376, 236}));
    const std::string again = hidden + "click right 400 300\nmouse move 357 299\n";
    Scenario reentered;
    const json back = RunAndDump(reentered, again);
    EXPECT_EQ(Rect(EdgeBar(back)), (std::vector<int>{306, 290, 426, 310}));
    EXPECT_EQ(Rect(Preview(back)), (std::vector<int>{156, 216, 376, 236}));
    Scenario searched;
    const json down = RunAndDump(searched, again + "mouse move 377 299\n");
    EXPECT_FALSE(Visible(Preview(down))) << "nothing lies above";
}

// Resting on an arrow writes the window name that the panel shares, but
// only a repaint of the panel shows it: here the scroll by that arrow.
TEST(KorvaneEdgeBar, ThePanelShowsThePreviewedNameAtItsNextRepaint) {
    const std::string open = OpenMainWindowLine("");
    const std::string script = "app \"Below\" 200 500 300 200\nstart korvane\n" + open + "click right 400 300\n";
    Scenario probe;
    const json shown = RunAndDump(probe, script);
    const std::string hover = script + "mouse move " + OnButton(shown, 2) + "\n";
    Scenario resting;
    Screenshot rest = RunAndPhotograph(resting, hover);
    EXPECT_TRUE(Visible(Preview(rest.dump)));
    const Point origin = PanelOrigin(rest.dump);
    EXPECT_EQ(CountColour(rest.picture, kBlack, origin.x + 6, origin.y + 46, origin.x + 195, origin.y + 68), 0);
    Scenario clicking;
    Screenshot clicked = RunAndPhotograph(clicking, hover + "click " + OnButton(shown, 2) + "\n");
    EXPECT_EQ(RectOf(clicked.dump, "Below"), (std::vector<int>{200, 20, 500, 220}));
    EXPECT_FALSE(Visible(Preview(clicked.dump)));
    EXPECT_GT(CountColour(clicked.picture, kBlack, origin.x + 6, origin.y + 46, origin.x + 195, origin.y + 68), 30)
        << "\"Below\" in the name box";

    // The bar again: the down arrow finds nothing above and empties the
    // name, which the name box shows after the next scroll.
    const std::string again = hover + "click " + OnButton(shown, 2) + "\nclick right 400 300\nmouse move " +
                              OnButton(shown, 3) + "\nclick " + OnButton(shown, 3) + "\n";
    Scenario emptied;
    Screenshot empty = RunAndPhotograph(emptied, again);
    EXPECT_EQ(RectOf(empty.dump, "Below"), (std::vector<int>{200, 500, 500, 700}));
    EXPECT_EQ(CountColour(empty.picture, kBlack, origin.x + 6, origin.y + 46, origin.x + 195, origin.y + 68), 0)
        << "an empty name box";
}

// Titles at the limits: 39 wide letters run past both ends of the
// preview and are cut at its border; accents and descenders are whole.
TEST(KorvaneEdgeBar, ThePreviewDrawsLongAndAccentedTitlesInsideItself) {
    struct TitleCase {
        const char* title;
        bool fills;  // wider than the preview
    };
    for (const TitleCase& c : {TitleCase{"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", true},
                               TitleCase{"Typing gjpqy \xC3\x89\xC3\x80\xC3\xBC", false}}) {
        SCOPED_TRACE(c.title);
        Scenario scenario;
        Screenshot shot = RunAndPhotograph(scenario, std::string("app \"") + c.title +
                                                         "\" 0 500 300 200\nstart korvane\nclick right 300 200\n"
                                                         "mouse move 257 199\n");
        ASSERT_EQ(Rect(Preview(shot.dump)), (std::vector<int>{156, 216, 376, 236}));
        // The client area is (157, 217) to (375, 235); around the preview
        // the desktop stays as it was.
        const int inside = CountColour(shot.picture, kBlack, 157, 217, 375, 235);
        const int around = CountColour(shot.picture, kLightGrey, 150, 211, 382, 216) +
                           CountColour(shot.picture, kLightGrey, 150, 236, 382, 242);
        EXPECT_EQ(around, 2 * 232 * 5 + 232 * 1) << "nothing drawn above or below the preview";
        for (int y = 216; y < 236; ++y) {
            EXPECT_EQ(shot.picture.At(156, y), kBlack) << "left border at " << y;
            EXPECT_EQ(shot.picture.At(375, y), kBlack) << "right border at " << y;
            EXPECT_NE(shot.picture.At(155, y), kBlack) << "left of the preview at " << y;
            EXPECT_NE(shot.picture.At(376, y), kBlack) << "right of the preview at " << y;
        }
        if (c.fills) {
            EXPECT_EQ(shot.picture.At(158, 226) == kBlack || shot.picture.At(159, 226) == kBlack ||
                          shot.picture.At(160, 226) == kBlack,
                      true)
                << "the letters reach the left edge";
        } else {
            EXPECT_GT(inside, 60);
            // The descenders of g, j, p, q and y reach below row 16 of the
            // client, and the accents above row 4.
            EXPECT_GT(CountColour(shot.picture, kBlack, 157, 217 + 16, 375, 235), 4) << "descenders";
            EXPECT_GT(CountColour(shot.picture, kBlack, 157, 217, 375, 217 + 4), 2) << "accents";
        }
    }
}

// With drag mode OFF the bar stays, active, after a click. The dialog
// handling of the message loop gets the keys first: Escape and Enter, the
// arrows and the digits change nothing, and the bar goes on working.
TEST(KorvaneEdgeBar, KeysForTheActiveBarChangeNothing) {
    const std::string script = "app \"Notes\" 40 40 300 200\nstart korvane\n" + OpenMainWindowLine("") +
                               "menu \"KorVane\" \"Options\" \"DragMode\" \"OFF\"\nclick 110 9\n";
    Scenario probe;
    const json clicked = RunAndDump(probe, script);
    EXPECT_EQ(clicked.at("active"), EdgeBar(clicked).at("hwnd"));
    EXPECT_EQ(RectOf(clicked, "Notes"), (std::vector<int>{680, 40, 980, 240}));
    const std::string keys = script + "key ESCAPE\nkey RETURN\nkey LEFT\ntype \"3\"\n";
    Scenario typing;
    const json typed = RunAndDump(typing, keys);
    EXPECT_EQ(RectOf(typed, "Notes"), (std::vector<int>{680, 40, 980, 240}));
    EXPECT_TRUE(Visible(EdgeBar(typed)));
    EXPECT_EQ(EdgeBar(typed).at("hwnd"), EdgeBar(clicked).at("hwnd"));
    Scenario again;
    const json twice = RunAndDump(again, keys + "click 110 9\n");
    EXPECT_EQ(RectOf(twice, "Notes"), (std::vector<int>{1320, 40, 1620, 240}));
}

// A right press always puts the bar away; minimising the open main window
// brings it back, topmost where it stands, only with drag mode OFF.
TEST(KorvaneEdgeBar, MinimisingTheMainWindowShowsTheBarOnlyWithDragModeOff) {
    struct MinimiseCase {
        const char* name;
        std::string shown;  // shows the bar, then right-presses it
        bool barAfter;
    };
    const std::string open = "app \"Notes\" 300 100 200 150\nstart korvane\n" + OpenMainWindowLine("");
    for (const MinimiseCase& c :
         {MinimiseCase{"drag mode off", "menu \"KorVane\" \"Options\" \"DragMode\" \"OFF\"\nclick right 60 9\n", true},
          MinimiseCase{"drag mode on", "click right 400 300\nclick right 360 299\n", false}}) {
        SCOPED_TRACE(c.name);
        Scenario pressed;
        const json away = RunAndDump(pressed, open + c.shown);
        EXPECT_FALSE(Visible(EdgeBar(away)));
        EXPECT_EQ(Rect(EdgeBar(away)), (std::vector<int>{0, 0, 120, 20}));
        const std::vector<int> main = Rect(MainWindow(away));
        ASSERT_EQ(main.size(), 4u);
        // The minimise box stands at the right end of the caption.
        Scenario minimising;
        const json icon = RunAndDump(minimising, open + c.shown + "click " + std::to_string(main[2] - 10) + " " +
                                                     std::to_string(main[1] + 10) + "\n");
        EXPECT_TRUE(MainWindow(icon).at("iconic").get<bool>());
        EXPECT_EQ(Visible(EdgeBar(icon)), c.barAfter);
        EXPECT_EQ(EdgeBar(icon).at("topmost").get<bool>(), c.barAfter);
        EXPECT_EQ(Rect(EdgeBar(icon)), (std::vector<int>{0, 0, 120, 20}));
    }
}

}  // namespace
}  // namespace korvane::scenario
