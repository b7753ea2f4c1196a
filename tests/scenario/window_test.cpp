// The SDL2 window, on a virtual X display: it opens after the script at the
// scale asked for, and closing it ends the session with exit status 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <tuple>
#include <vector>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

bool OnPath(const char* program) {
    std::string command = "command -v ";
    command.append(program).append(" >/dev/null 2>&1");
    return std::system(command.c_str()) == 0;
}

// The output of a shell command, without the final newline.
std::string Capture(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        server_ = fork();
        if (server_ == 0) {
            close(channel[0]);
            std::string descriptor = std::to_string(channel[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(channel[1]);
        // Xvfb writes its display number and a newline once it accepts
        // clients, perhaps in more than one write: the pipe stays open until
        // the newline, or Xvfb's next write fails and it stops.
        char number[16] = {};
        std::size_t length = 0;
        while (length < sizeof number - 1 && std::strchr(number, '\n') == nullptr) {
            ssize_t got = read(channel[0], number + length, sizeof number - 1 - length);
            if (got <= 0) break;
            length += static_cast<std::size_t>(got);
        }
        close(channel[0]);
        ASSERT_GT(length, 0u) << "Xvfb did not start";
        char name[24];
        std::snprintf(name, sizeof name, ":%d", std::atoi(number));
        display_ = name;
    }

    void TearDown() override {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    // The X window of the host, waiting until it is mapped (at most 30 s).
    std::string FindHostWindow() {
        return Capture(OnDisplay("timeout 30 xdotool search --sync --onlyvisible --name '^korvane-desktop$'"));
    }

    // The host running script.txt of the scenario's folder and then opening
    // its window on the virtual display, with the options given besides.
    pid_t StartHost(const Scenario& scenario, std::vector<std::string> options = {}) const {
        std::vector<std::string> arguments{"--script", "script.txt", "--interactive"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return StartProcess(KORVANE_DESKTOP, arguments, scenario.Folder(),
                            {{"DISPLAY", display_}, {"WAYLAND_DISPLAY", ""}});
    }

    // A shell command run with DISPLAY set to the virtual display.
    std::string OnDisplay(const std::string& command) const {
        std::string line = "DISPLAY=";
        line.append(display_).append(" ").append(command);
        return line;
    }

    pid_t server_ = -1;
    std::string display_;
};

TEST_F(WindowTest, OpensAfterTheScriptAtTheScaleAndClosingEndsTheSession) {
    Scenario scenario;
    std::ofstream(scenario.Folder() / "script.txt") << "screen 800 600\napp \"Left\" 0 0 200 200\ndump before.json\n";
    pid_t host = StartHost(scenario, {"--scale", "2"});
    std::string window = FindHostWindow();
    EXPECT_FALSE(window.empty()) << "no window appeared";
    EXPECT_TRUE(scenario.Exists("before.json")) << "the script runs before the window opens";
    std::string geometry = Capture(OnDisplay("xdotool getwindowgeometry --shell " + window));
    EXPECT_NE(geometry.find("WIDTH=1600"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("HEIGHT=1200"), std::string::npos) << geometry;
    // SDL turns a termination request into the same quit event as closing the window.
    kill(host, SIGTERM);
    EXPECT_EQ(WaitProcess(host), 0);
}

// What the person does in the window is written as a script when the
// session ends, and the script replays it: the same desktop, clock aside.
TEST_F(WindowTest, RecordsWhatThePersonDoesAsAReplayableScript) {
    Scenario scenario;
    std::ofstream(scenario.Folder() / "script.txt") << "app \"Left\" 10 10 200 150\napp \"Right\" 300 10 200 150\n";
    pid_t host = StartHost(scenario, {"--record", "rec.script"});
    std::string window = FindHostWindow();
    ASSERT_FALSE(window.empty()) << "no window appeared";
    // Raise Left, then close it with Alt+F4, then ask the session to end.
    // The window takes input once SDL has seen it mapped: a moment after it appears.
    std::system(OnDisplay("xdotool sleep 0.5 mousemove --window " + window + " 100 100 sleep 0.3 click 1 sleep 0.3 "
                          "key alt+F4 sleep 0.3").c_str());
    kill(host, SIGTERM);
    ASSERT_EQ(WaitProcess(host), 0);
    std::ifstream file(scenario.Folder() / "rec.script");
    std::string recording((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(recording.find("app \"Right\" 300 10 200 150\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("click 100 100\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("key MENU+F4\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("endsession\n"), std::string::npos) << recording;
    RunResult replay = scenario.Run(recording.substr(0, recording.find("endsession")) + "dump\n");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errors;
    nlohmann::json dump = nlohmann::json::parse(replay.output);
    EXPECT_EQ(FindWindow(dump, "Left"), nullptr);
    EXPECT_NE(FindWindow(dump, "Right"), nullptr);
}

// A person drags a tile of KORVANE's map in the window: the window it
// stands for moves to the place of the virtual desktop where the tile was
// dropped. The recording of the session, replayed, shows where everything
// ended.
TEST_F(WindowTest, APersonDragsATileOfTheMapAndItsWindowFollows) {
    Scenario scenario;
    // The main window opens at (0, 24); A's tile covers (109, 167)-(140, 190).
    std::ofstream(scenario.Folder() / "script.txt") << "app \"A\" 100 50 400 300\nstart korvane\ndblclick 36 440\n";
    pid_t host = StartHost(scenario, {"--record", "rec.script"});
    std::string window = FindHostWindow();
    ASSERT_FALSE(window.empty()) << "no window appeared";
    const std::string at = "mousemove --window " + window + " ";
    std::system(OnDisplay("xdotool sleep 0.5 " + at + "115 175 sleep 0.3 mousedown 1 sleep 0.3 " + at +
                          "105 165 sleep 0.3 " + at + "95 150 sleep 0.3 mouseup 1 sleep 0.3 " + at + "96 151 sleep 0.3")
                    .c_str());
    kill(host, SIGTERM);
    ASSERT_EQ(WaitProcess(host), 0);
    std::ifstream file(scenario.Folder() / "rec.script");
    std::string recording((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    RunResult replay = scenario.Run(recording.substr(0, recording.find("endsession")) + "dump\n");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errors << recording;
    nlohmann::json dump = nlohmann::json::parse(replay.output);
    const nlohmann::json* main = FindWindow(dump, "KorVane");
    const nlohmann::json* moved = FindWindow(dump, "A");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(moved, nullptr);
    std::vector<int> tile;
    for (const nlohmann::json& child : main->at("children"))
        if (child.at("class") == "VIRTUAL") tile = Rect(child);
    ASSERT_EQ(tile.size(), 4u) << recording;
    EXPECT_EQ(tile, (std::vector<int>{89, 142, 120, 165})) << "dropped where the mouse took it\n" << recording;
    // The window goes to the screen point of the tile's map position
    // (relX, relY) = (89, 80), at 1280 / 100.5 screen pixels to a map pixel.
    const float scale = 1280.0f / 100.5f;
    EXPECT_EQ(Rect(*moved)[0], static_cast<int>(static_cast<float>(89 - 101) * scale));
    EXPECT_EQ(Rect(*moved)[1], static_cast<int>(static_cast<float>(80 - 101) * scale));
}

// A person double-clicks the tile of a window on another screen, which
// brings the window here, centred, and then right-clicks the tile, which
// opens the colour dialog over the map.
TEST_F(WindowTest, APersonDoubleClicksATileAndOpensItsColourDialog) {
    Scenario scenario;
    // A's tile covers (156, 167)-(187, 190), right of the current screen.
    std::ofstream(scenario.Folder() / "script.txt") << "app \"A\" 700 50 400 300\nstart korvane\ndblclick 36 440\n";
    pid_t host = StartHost(scenario, {"--record", "rec.script"});
    std::string window = FindHostWindow();
    ASSERT_FALSE(window.empty()) << "no window appeared";
    const std::string at = "mousemove --window " + window + " ";
    // Centred, A's tile moves to (111, 171)-(142, 194), and A itself, now in
    // front, covers the map right of x = 120.
    std::system(OnDisplay("xdotool sleep 0.5 " + at + "160 175 sleep 0.3 click --repeat 2 --delay 80 1 sleep 0.5 " +
                          at + "114 180 sleep 0.3 click 3 sleep 0.5")
                    .c_str());
    kill(host, SIGTERM);
    ASSERT_EQ(WaitProcess(host), 0);
    std::ifstream file(scenario.Folder() / "rec.script");
    std::string recording((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(recording.find("dblclick 160 175\n"), std::string::npos) << recording;
    RunResult replay = scenario.Run(recording.substr(0, recording.find("endsession")) + "dump\n");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errors << recording;
    nlohmann::json dump = nlohmann::json::parse(replay.output);
    const nlohmann::json* main = FindWindow(dump, "KorVane");
    const nlohmann::json* moved = FindWindow(dump, "A");
    const nlohmann::json* dialog = FindWindow(dump, "Color");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(Rect(*moved), (std::vector<int>{120, 90, 520, 390})) << recording;
    ASSERT_NE(dialog, nullptr) << recording;
    EXPECT_EQ(dialog->at("owner"), main->at("hwnd"));
    for (const nlohmann::json& top : dump.at("windows")) {
        if (!top.at("visible").get<bool>()) continue;
        EXPECT_EQ(top.at("title"), "Color") << "in front of every window shown";
        break;
    }
}

// A person moves the view by hand: a right-drag on the empty map moves the
// windows by the screen distance of its two ends, a right-drag on the empty
// desktop by the mouse's travel.
TEST_F(WindowTest, APersonMovesTheViewWithRightDragsOnTheMapAndTheDesktop) {
    Scenario scenario;
    std::ofstream(scenario.Folder() / "script.txt") << "app \"A\" 100 50 400 300\nstart korvane\ndblclick 36 440\n";
    pid_t host = StartHost(scenario, {"--record", "rec.script"});
    std::string window = FindHostWindow();
    ASSERT_FALSE(window.empty()) << "no window appeared";
    const std::string at = "mousemove --window " + window + " ";
    // Map points (30, 30) and (60, 30), at screen (31, 93) and (61, 93).
    std::system(OnDisplay("xdotool sleep 0.5 " + at + "31 93 sleep 0.3 mousedown 3 sleep 0.3 " + at +
                          "61 93 sleep 0.3 mouseup 3 sleep 0.3 " + at + "600 450 sleep 0.3 mousedown 3 sleep 0.3 " +
                          at + "550 430 sleep 0.3 mouseup 3 sleep 0.3")
                    .c_str());
    kill(host, SIGTERM);
    ASSERT_EQ(WaitProcess(host), 0);
    std::ifstream file(scenario.Folder() / "rec.script");
    std::string recording((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    RunResult replay = scenario.Run(recording.substr(0, recording.find("endsession")) + "dump\n");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errors << recording;
    nlohmann::json dump = nlohmann::json::parse(replay.output);
    const nlohmann::json* moved = FindWindow(dump, "A");
    ASSERT_NE(moved, nullptr);
    // The map's ends convert to -904 and -522: 382 pixels to the right; the
    // desktop drag adds (-50, -20).
    EXPECT_EQ(Rect(*moved), (std::vector<int>{100 + 382 - 50, 50 - 20, 500 + 382 - 50, 350 - 20})) << recording;
}

// The recording is kept on disk as it grows: a host that dies leaves what
// the person did until shortly before.
TEST_F(WindowTest, ARecordingOutlivesAHostThatIsKilled) {
    Scenario scenario;
    std::ofstream(scenario.Folder() / "script.txt") << "app \"Left\" 10 10 200 150\n";
    // A Windows directory inside the scenario's folder, since a killed host
    // cannot remove a temporary one.
    pid_t host = StartHost(scenario, {"--record", "rec.script", "--windir", "windows"});
    std::string window = FindHostWindow();
    ASSERT_FALSE(window.empty()) << "no window appeared";
    std::system(OnDisplay("xdotool sleep 0.5 mousemove --window " + window + " 100 100 sleep 0.3 click 1 sleep 2")
                    .c_str());
    kill(host, SIGKILL);
    EXPECT_EQ(WaitProcess(host), 128 + SIGKILL);
    std::ifstream file(scenario.Folder() / "rec.script");
    std::string recording((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(recording.find("app \"Left\" 10 10 200 150\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("\nclick 100 100\n"), std::string::npos) << recording;
}

// The name of the cursor the X server shows now, as SDL made it.
std::string ShownCursorName(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) return "";
    std::string name = image->name != nullptr ? image->name : "";
    XFree(image);
    return name;
}

// The pointer in the window takes the shape the desktop's window under it
// chooses: the arrow over the client area and the desktop, the sizing
// arrows over the frame's sides and corners.
TEST_F(WindowTest, ThePointerTakesTheShapeOfWhatItIsOver) {
    Scenario scenario;
    std::ofstream(scenario.Folder() / "script.txt") << "app \"Frame\" 100 100 300 200\n";
    pid_t host = StartHost(scenario);
    const std::string window = FindHostWindow();
    ASSERT_FALSE(window.empty()) << "no window appeared";
    Display* display = XOpenDisplay(display_.c_str());
    ASSERT_NE(display, nullptr);
    int eventBase = 0, errorBase = 0;
    ASSERT_TRUE(XFixesQueryExtension(display, &eventBase, &errorBase));
    // The X cursors SDL shows for the arrow and the sizing arrows.
    const std::vector<std::tuple<int, int, std::string>> table = {
        {250, 200, "left_ptr"},         {101, 200, "sb_h_double_arrow"}, {398, 200, "sb_h_double_arrow"},
        {250, 101, "sb_v_double_arrow"}, {250, 298, "sb_v_double_arrow"}, {101, 101, "top_left_corner"},
        {398, 298, "top_left_corner"},  {398, 101, "top_right_corner"},  {101, 298, "top_right_corner"},
        {20, 400, "left_ptr"},
    };
    std::system(OnDisplay("xdotool sleep 0.5").c_str());
    for (const auto& [x, y, expected] : table) {
        std::system(OnDisplay("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                              std::to_string(y)).c_str());
        // The host shows the new shape within a frame or two.
        std::string shown;
        for (int attempt = 0; attempt < 100 && shown != expected; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            shown = ShownCursorName(display);
        }
        EXPECT_EQ(shown, expected) << "at " << x << ", " << y;
    }
    XCloseDisplay(display);
    kill(host, SIGTERM);
    EXPECT_EQ(WaitProcess(host), 0);
}

TEST_F(WindowTest, AScriptThatEndsTheSessionOpensNoWindow) {
    Scenario scenario;
    std::ofstream(scenario.Folder() / "script.txt") << "app \"A\" 0 0 100 100\nendsession\n";
    // Should a window open after all, the host is stopped rather than left waiting for a person.
    pid_t host = StartProcess("timeout", {"30", KORVANE_DESKTOP, "--script", "script.txt", "--interactive"},
                              scenario.Folder(), {{"DISPLAY", display_}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(WaitProcess(host), 0);
    std::ifstream errors(scenario.Folder() / "stderr.txt");
    std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("the script ended the session; there is no desktop left to show"), std::string::npos)
        << text;
}

TEST(Window, InteractiveWithoutADisplayFailsBeforeTheScript) {
    Scenario scenario;
    std::ofstream(scenario.Folder() / "script.txt") << "dump before.json\n";
    int status = WaitProcess(StartProcess(KORVANE_DESKTOP, {"--script", "script.txt", "--interactive"},
                                          scenario.Folder(), {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}));
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(scenario.Exists("before.json"));
}

// A recording that cannot be kept is told before the session starts.
TEST(Window, ARecordingFileThatCannotBeWrittenStopsTheHostAtOnce) {
    Scenario scenario;
    std::ofstream(scenario.Folder() / "plain") << "a file, not a folder";
    std::ofstream(scenario.Folder() / "script.txt") << "dump before.json\n";
    int status = WaitProcess(StartProcess(KORVANE_DESKTOP,
                                          {"--script", "script.txt", "--interactive", "--record", "plain/rec.script"},
                                          scenario.Folder(), {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}));
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(scenario.Exists("before.json"));
    std::ifstream errors(scenario.Folder() / "stderr.txt");
    std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("cannot write plain/rec.script: "), std::string::npos) << text;
}

// A display name that no X server on this machine answers to: neither its
// socket nor its lock file is there (other tests start servers of their own).
std::string UnusedDisplayName() {
    for (int number = 97; number < 1000; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (access(socket.c_str(), F_OK) != 0 && access(lock.c_str(), F_OK) != 0) return ":" + std::to_string(number);
    }
    return ":999";
}

// Without a usable display the window cannot open: the host says so at
// once and runs nothing, whether no display is named or the one named is not there.
TEST(Window, WithoutAUsableDisplayTheWindowSaysSoAndExits) {
    for (const std::string& display : {std::string(), UnusedDisplayName()}) {
        SCOPED_TRACE(display);
        Scenario scenario;
        int status = WaitProcess(StartProcess("timeout", {"30", KORVANE_DESKTOP}, scenario.Folder(),
                                              {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""},
                                               {"XDG_DATA_HOME", (scenario.Folder() / "data").string()}}));
        EXPECT_EQ(status, 2);
        std::ifstream errors(scenario.Folder() / "stderr.txt");
        std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("--script FILE runs a desktop without one"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace korvane::scenario
