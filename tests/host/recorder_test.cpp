// A recording is a script that does again what the person did: each action
// becomes one command, and replaying the recording leaves the desktop as
// the person left it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <win16/user.h>

#include "desktop_session.h"
#include "host_paths.h"
#include "live_input.h"
#include "recorder.h"
#include "recording_file.h"
#include "script_runner.h"

namespace korvane::host {
namespace {

using win16::host::KeyAction;
using win16::host::MouseButton;

// The lines of the recording after its heading comment.
std::vector<std::string> Lines(const Recorder& recorder) {
    std::vector<std::string> lines;
    std::istringstream text(recorder.Script());
    for (std::string line; std::getline(text, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

TEST(Recorder, WritesEachActionAsOneCommand) {
    Recorder recorder;
    std::uint32_t t = 1000;
    auto click = [&](Button button, int x, int y) {
        recorder.Move(t += 50, x, y);
        recorder.Press(t += 50, button);
        recorder.Release(t += 80, button);
    };
    click(Button::Left, 10, 20);           // a click
    click(Button::Right, 30, 40);          // a right click
    click(Button::Left, 50, 60);           // a double click: two presses 130 ms apart
    recorder.Press(t += 50, Button::Left);
    recorder.Release(t += 30, Button::Left);
    recorder.Move(t += 700, 100, 100);     // a drag over three moves
    recorder.Press(t += 10, Button::Left);
    recorder.Move(t += 10, 120, 110);
    recorder.Move(t += 10, 140, 120);
    recorder.Move(t += 10, 160, 130);
    recorder.Release(t += 10, Button::Left);
    recorder.KeyDown(t += 3000, VK_MENU);  // after a pause: Alt+F4
    recorder.KeyDown(t += 20, VK_F4);
    recorder.KeyUp(t += 20, VK_F4);
    recorder.KeyUp(t += 20, VK_MENU);
    recorder.KeyDown(t += 600, VK_MENU);   // Alt alone
    recorder.KeyUp(t += 20, VK_MENU);
    for (std::uint16_t key : {std::uint16_t{'H'}, std::uint16_t{'I'}, std::uint16_t{VK_SPACE}, std::uint16_t{'5'}}) {
        recorder.KeyDown(t += 100, key);
        recorder.KeyUp(t += 50, key);
    }
    recorder.Character(t += 100, '\xE9');
    recorder.KeyDown(t += 100, VK_RETURN);
    recorder.KeyUp(t += 50, VK_RETURN);
    recorder.KeyDown(t += 100, VK_SHIFT);  // held past the end of the recording
    recorder.Move(t += 100, 300, 300);     // the pointer rests here
    recorder.Move(t += 800, 310, 300);
    recorder.EndSession(t += 100);
    const std::vector<std::string> expected = {
        "click 10 20",          "click right 30 40", "dblclick 50 60",   "drag left 100 100 160 130 3",
        "wait 2000",            "key MENU+F4",       "key MENU",         "type \"hi 5\xC3\xA9\"",
        "key RETURN",           "key SHIFT down",    "mouse move 300 300", "mouse move 310 300",
        "endsession",
    };
    EXPECT_EQ(Lines(recorder), expected) << recorder.Script();
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// The file follows the recording about once a second, so that a host that
// dies keeps what was done until shortly before.
TEST(RecordingFile, KeepsTheScriptSoFarAndSaysWhenItCannot) {
    TemporaryDirectory folder;
    Recorder recorder;
    recorder.SetPrologue("app \"A\" 10 10 100 100\n");
    RecordingFile recording(folder.Path() / "new folder" / "rec.script", recorder);
    ASSERT_EQ(recording.Save(), "");
    EXPECT_EQ(FileText(folder.Path() / "new folder" / "rec.script"), recorder.Script());
    recorder.Move(100, 20, 30);
    recorder.Press(150, Button::Left);
    recorder.Release(200, Button::Left);
    recording.SaveNowAndThen(500);  // too soon after the last save
    EXPECT_EQ(FileText(folder.Path() / "new folder" / "rec.script").find("click 20 30"), std::string::npos);
    recording.SaveNowAndThen(1500);
    EXPECT_NE(FileText(folder.Path() / "new folder" / "rec.script").find("click 20 30\n"), std::string::npos);

    std::ofstream(folder.Path() / "plain") << "a file, not a folder";
    RecordingFile blocked(folder.Path() / "plain" / "rec.script", recorder);
    EXPECT_NE(blocked.Save().find("cannot write " + (folder.Path() / "plain" / "rec.script").string() + ": "),
              std::string::npos);
}

// A pipe keeps all it is given, so it gets the whole script once, at the end.
TEST(RecordingFile, GivesAPipeTheWholeScriptOnceAtTheEnd) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    Recorder recorder;
    recorder.SetPrologue("app \"A\" 10 10 100 100\n");
    RecordingFile recording("/proc/self/fd/" + std::to_string(ends[1]), recorder);
    ASSERT_EQ(recording.Start(), "");
    recorder.Move(100, 20, 30);
    recorder.Press(150, Button::Left);
    recorder.Release(200, Button::Left);
    recording.SaveNowAndThen(1500);
    recording.SaveNowAndThen(3000);
    ASSERT_EQ(recording.Save(), "");
    ::close(ends[1]);
    std::string received;
    char buffer[4096];
    for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) > 0;) received.append(buffer, count);
    ::close(ends[0]);
    EXPECT_EQ(received, recorder.Script());
}

TEST(Recorder, KeepsTheMovesIntoAnotherWindowAndWhereThePointerEnds) {
    Recorder recorder;
    recorder.Move(10, 5, 5, true);
    recorder.Move(20, 6, 5);
    recorder.Move(30, 40, 5, true);  // into a tile: the status panel names its window
    recorder.Move(40, 41, 5);
    recorder.Move(50, 90, 5, true);  // and out again
    recorder.Move(60, 95, 6);
    const std::vector<std::string> expected = {"mouse move 5 5", "mouse move 40 5", "mouse move 90 5",
                                               "mouse move 95 6"};
    EXPECT_EQ(Lines(recorder), expected) << recorder.Script();
}

TEST(Recorder, KeepsRawEventsWhenMoreThanMovesHappenWithAButtonDown) {
    Recorder recorder;
    recorder.Move(10, 50, 50);
    recorder.Press(20, Button::Left);
    recorder.Move(30, 60, 50);
    recorder.KeyDown(40, VK_ESCAPE);
    recorder.KeyUp(50, VK_ESCAPE);
    recorder.Move(60, 70, 50);
    recorder.Release(70, Button::Left);
    const std::vector<std::string> expected = {"mouse move 50 50", "mouse down left", "mouse move 60 50",
                                               "key ESCAPE",       "mouse move 70 50", "mouse up left"};
    EXPECT_EQ(Lines(recorder), expected) << recorder.Script();
}

// A person's session, fed as the window feeds it, then replayed from its recording.
class RecordingRoundTrip : public testing::Test {
protected:
    DesktopOptions Options() const {
        DesktopOptions options;
        options.moduleDirectories = {WIN16_MODULE_DIR};
        options.windowsDirectory = folder_.Path();
        return options;
    }

    nlohmann::json RunScript(DesktopSession& session, const std::string& text) {
        std::ostringstream output, notes;
        ScriptRunner runner(session, RunnerSettings{}, output, notes);
        auto failure = runner.Run(ParseScript(text));
        EXPECT_FALSE(failure) << (failure ? failure->message : "");
        return session.Get().Dump();
    }

    TemporaryDirectory folder_;
};

TEST_F(RecordingRoundTrip, ReplayingTheRecordingGivesTheSameDesktop) {
    const std::string setup =
        "app \"Notes\" 16 16 260 180\napp \"Accounts\" 300 48 280 200\napp \"Mail\" 100 250 250 170\n"
        "start korvane\n";
    // One desktop exists at a time: the live one goes before the replay boots.
    auto live = std::make_unique<DesktopSession>(Options());
    RunScript(*live, setup);
    Desktop& desktop = live->Get();
    Recorder recorder;
    recorder.SetPrologue(setup);
    LiveInput input(desktop, &recorder);
    // Each event after `gap` milliseconds, handled before the next, as the window does it.
    auto after = [&](std::uint32_t gap) {
        desktop.AdvanceClock(gap);
        desktop.RunUntilIdle();
    };
    auto click = [&](MouseButton button, int x, int y) {
        input.Move(x, y), after(40);
        input.Press(button), after(70);
        input.Release(button), after(300);
    };
    click(MouseButton::Left, 100, 150);                        // raise Notes
    input.Move(120, 26), after(30);                            // drag Notes by its caption
    input.Press(MouseButton::Left), after(30);
    for (int step = 1; step <= 6; ++step) input.Move(120 + step * 23, 26 + step * 17), after(16);
    input.Release(MouseButton::Left), after(2500);
    input.Move(400, 57), after(30);                            // double-click the caption of Accounts
    input.Press(MouseButton::Left), after(40);
    input.Release(MouseButton::Left), after(90);
    input.Press(MouseButton::Left), after(40);
    input.Release(MouseButton::Left), after(600);
    input.Key(VK_MENU, KeyAction::Down), after(50);            // Alt+F4 closes it
    input.Key(VK_F4, KeyAction::Down), after(50);
    input.Key(VK_F4, KeyAction::Up), after(50);
    input.Key(VK_MENU, KeyAction::Up), after(700);
    input.Move(600, 400), after(20);                           // right-drag the desktop background
    input.Press(MouseButton::Right), after(20);
    for (int step = 1; step <= 5; ++step) input.Move(600 - step * 40, 400 - step * 10), after(16);
    input.Release(MouseButton::Right), after(500);
    nlohmann::json liveDump = desktop.Dump();
    live.reset();

    DesktopSession replay(Options());
    nlohmann::json replayDump = RunScript(replay, recorder.Script());
    // The clock differs: a script spaces its commands a second apart.
    liveDump.erase("time");
    replayDump.erase("time");
    EXPECT_EQ(replayDump.dump(1), liveDump.dump(1)) << recorder.Script();
    // Notes was dragged to (154, 118), Accounts closed, and the view scrolled by (-200, -50).
    // KORVANE's edge bar, shown on the caption of Accounts when it was
    // maximised, and the bar's hidden title preview stand in front.
    const nlohmann::json& windows = liveDump["windows"];
    ASSERT_EQ(windows.size(), 5u) << windows.dump();
    EXPECT_EQ(windows[0]["class"], "#32770");
    EXPECT_EQ(windows[1]["class"], "#32770");
    EXPECT_EQ(windows[1]["rect"], nlohmann::json({56, -2, 176, 18})) << "on the maximised caption";
    EXPECT_EQ(windows[2]["title"], "Notes");
    EXPECT_EQ(windows[2]["rect"], nlohmann::json({-46, 68, 214, 248}));
}

}  // namespace
}  // namespace korvane::host
