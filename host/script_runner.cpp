/*
 * Carries out parsed script lines in order on a desktop session and stops at the first failure,
 * handing back its line number and message. Commands that need a running desktop get their time
 * slot from BeginCommand, are dispatched by type through Execute, and are followed by a run until
 * the desktop is idle. Input commands build an InputPlan that Perform feeds to the desktop at
 * times counted from the command's start. Text and menu clicks find their targets in a dump of the
 * desktop's state. Once a session has ended, endedOnLine_ holds back most commands until a boot
 * clears it.
 */
#include "script_runner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>

#include "demoapp_protocol.h"
#include "click_finder.h"
#include "close_names.h"
#include "demo_launch.h"
#include "file_output.h"
#include "host/cp1252.h"
#include "host_paths.h"
#include "menu_finder.h"
#include "png_writer.h"

namespace korvane::host {

namespace {

using win16::host::KeyAction;
using win16::host::MouseButton;

// The start command has no window state to choose from, so its modules are shown with this value;
// app derives its own from the state given.
constexpr int kShowNormal = 1;

MouseButton ToMouseButton(Button button) { return button == Button::Left ? MouseButton::Left : MouseButton::Right; }

std::string Upper(std::string text) {
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // a plain char holding a byte above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char character) { return static_cast<char>(std::toupper(character)); });
    return text;
}

// Screen, windir and boot act on the boot options, not on a running desktop.
bool NeedsDesktop(const Command& command) {
    // For these three, Run skips both BeginCommand and the idle run afterwards, so it does not
    // call session_.Get() around them.
    return !std::holds_alternative<ScreenCommand>(command) && !std::holds_alternative<WindirCommand>(command) &&
           !std::holds_alternative<BootCommand>(command);
}

void MakeParentFolder(const std::filesystem::path& file) {
    // The error is dropped on purpose: if the folder is missing, the write that follows fails and
    // its message is reported. A bare name such as out.png has no parent, and nothing is created.
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
}

std::set<int> TaskIds(const nlohmann::json& dump) {
    std::set<int> ids;
    // The dump must hold a "tasks" entry, because operator[] on a const json cannot add a missing
    // key. A task without an id counts as 0.
    for (const nlohmann::json& task : dump["tasks"]) ids.insert(task.value("id", 0));
    return ids;
}

// The program modules in the module folders, for suggestions.
std::vector<std::string> ModuleNames(const std::vector<std::filesystem::path>& directories) {
    std::vector<std::string> names;
    for (const std::filesystem::path& directory : directories) {
        // With the error code, a folder that cannot be opened gives an empty listing instead of
        // throwing, so one bad folder does not lose the names from the others. A file clock.so is
        // listed as clock.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(directory, error))
            if (entry.path().extension() == ".so") names.push_back(entry.path().stem().string());
    }
    return names;
}

// What is left of an ended session can still be looked at; anything else
// needs a new session first.
bool AllowedAfterTheEnd(const Command& command) {
    return std::holds_alternative<BootCommand>(command) || std::holds_alternative<DumpCommand>(command) ||
           std::holds_alternative<ScreenshotCommand>(command);
}

// Script text is UTF-8 and the desktop's is cp1252; the parser has already
// refused what cp1252 cannot hold.
std::string ToDesktop(const std::string& text) {
    // Should the conversion fail all the same, the text is passed on unchanged.
    auto converted = win16::host::Cp1252FromUtf8(text);
    if (auto* bytes = std::get_if<std::string>(&converted)) return *bytes;
    return text;
}

}  // namespace

// The two streams are held by reference, since streams cannot be copied, and must outlive the
// runner. Dumps without a file name go to output, remarks about started modules to notes.
ScriptRunner::ScriptRunner(DesktopSession& session, RunnerSettings settings, std::ostream& output,
                           std::ostream& notes)
    : session_(session), settings_(settings), output_(output), notes_(notes) {}

std::optional<ScriptFailure> ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        // Commands before an unreadable line have already run when it is met here, so a caller
        // that wants such a script to run nothing must check FirstParseError first.
        if (const auto* error = std::get_if<ParseError>(&line.content)) return ScriptFailure{line.number, error->message};
        const auto* command = std::get_if<Command>(&line.content);
        if (!command) continue;
        // endedOnLine_ is a member and is not cleared on entry, so a later call on the same runner
        // still finds the session ended until a boot. Even screen and windir are refused in
        // between.
        if (endedOnLine_ && !AllowedAfterTheEnd(*command))
            return ScriptFailure{line.number, "the session ended on line " + std::to_string(*endedOnLine_) +
                                                  "; say boot to start a new one first"};
        // Set before Execute, because the start and endsession commands read it for their note and
        // for endedOnLine_.
        currentLine_ = line.number;
        if (NeedsDesktop(*command)) BeginCommand();
        Outcome outcome = Execute(*command);
        // Runs before the outcome is checked, so whatever a failed command set going is handled
        // too.
        if (NeedsDesktop(*command)) session_.Get().RunUntilIdle();
        if (!outcome.ok) return ScriptFailure{line.number, outcome.message};
    }
    return std::nullopt;
}

void ScriptRunner::BeginCommand() {
    Desktop& desktop = session_.Get();
    // Pending work is finished before the time is read, as the advance is worked out from Now().
    // If the clock then moves, the desktop runs again so that the command meets a settled state.
    desktop.RunUntilIdle();
    std::uint32_t advance = clock_.AdvanceBeforeCommand(desktop.Now());
    if (advance > 0) {
        desktop.AdvanceClock(advance);
        desktop.RunUntilIdle();
    }
    // Offsets count from the start of a command, so the first plan of the new one begins at 0.
    lastEventOffset_.reset();
}

std::uint32_t ScriptRunner::NextOffset() const {
    // Lets one command perform several plans without their events overlapping: after a last event
    // at offset 100, the next plan starts at 100 plus kEventSpacing. Menu commands rely on this,
    // with one plan per item.
    return lastEventOffset_ ? *lastEventOffset_ + InputPlan::kEventSpacing : 0;
}

void ScriptRunner::Perform(const InputPlan& plan) {
    Desktop& desktop = session_.Get();
    // Read once before the loop. The loop updates lastEventOffset_, so asking again for each event
    // would add the spacing on top of the plan's own offsets.
    std::uint32_t base = NextOffset();
    for (const InputEvent& event : plan.Events()) {
        std::uint32_t due = clock_.CommandStart() + base + event.offset;
        // If the desktop's clock is already at or past the due time, the event is delivered at
        // once. The test also keeps the unsigned subtraction from wrapping round to a huge
        // advance.
        if (due > desktop.Now()) desktop.AdvanceClock(due - desktop.Now());
        switch (event.kind) {
            case InputEvent::Kind::Move: desktop.MoveMouse(event.x, event.y); break;
            case InputEvent::Kind::Press: desktop.PressMouse(ToMouseButton(event.button)); break;
            case InputEvent::Kind::Release: desktop.ReleaseMouse(ToMouseButton(event.button)); break;
            case InputEvent::Kind::KeyDown: desktop.Key(event.virtualKey, KeyAction::Down); break;
            case InputEvent::Kind::KeyUp: desktop.Key(event.virtualKey, KeyAction::Up); break;
            case InputEvent::Kind::Character: desktop.Character(event.character); break;
        }
        // Each event is handled before the next arrives, as a person's input would be.
        desktop.RunUntilIdle();
        lastEventOffset_ = base + event.offset;
    }
}

Outcome ScriptRunner::Execute(const Command& command) {
    // Overload resolution picks the Run for the type held, so adding a type to Command without a
    // matching Run does not compile.
    return std::visit([this](const auto& specific) { return Run(specific); }, command);
}

Outcome ScriptRunner::Run(const ScreenCommand& command) { return session_.SetScreen(command.width, command.height); }

Outcome ScriptRunner::Run(const WindirCommand& command) { return session_.SetWindowsDirectory(command.path); }

Outcome ScriptRunner::Run(const AppCommand& command) {
    session_.NoteProgramStarted();
    // A copy, because the command is const and its title must be in the desktop's character set
    // before the command line is built from it.
    AppCommand app = command;
    app.title = ToDesktop(app.title);
    Outcome outcome = session_.Get().StartModule("DEMOAPP", DemoCommandLine(app), ShowCommandFor(command.state));
    if (!outcome.ok) return Outcome::Failure("cannot start the demo application: " + outcome.message);
    return outcome;
}

Outcome ScriptRunner::Run(const StartCommand& command) {
    // A skipped module counts as success, so the script carries on; without the setting the start
    // is attempted and its failure ends the run.
    if (settings_.skipMissingModules && !ModuleFileExists(session_.Options().moduleDirectories, command.module)) {
        notes_ << "note: the module " << command.module << " is not built yet; skipping \"start "
                << command.module << "\"\n";
        return Outcome::Success();
    }
    session_.NoteProgramStarted();
    std::string name = Upper(command.module);
    Desktop& desktop = session_.Get();
    // Taken before the start, so that a task whose id is not in this set can be recognised as new.
    std::set<int> before = TaskIds(desktop.Dump());
    Outcome outcome = desktop.StartModule(name, "", kShowNormal);
    if (!outcome.ok)
        return Outcome::Failure("cannot start " + name + ": " + outcome.message +
                                DidYouMean(command.module, ModuleNames(session_.Options().moduleDirectories)));
    // Gives the new program the chance to end itself before its state is read.
    desktop.RunUntilIdle();
    // A program that allows one copy only ends its second one at once.
    nlohmann::json dump = desktop.Dump();
    // Say CLOCK runs as task 3 and the start adds task 5, already ended: 5 is not in before and
    // sets newOneEnded, 3 sets otherRunning, and the note is written. A program that ends at once
    // with no other copy running gets no note. The outcome stays a success either way.
    bool newOneEnded = false, otherRunning = false;
    for (const nlohmann::json& task : dump["tasks"]) {
        if (task.value("module", "") != name) continue;
        bool running = task.value("running", false);
        if (!before.contains(task.value("id", 0))) newOneEnded = newOneEnded || !running;
        else otherRunning = otherRunning || running;
    }
    if (newOneEnded && otherRunning)
        notes_ << "line " << currentLine_ << ": note: " << name
               << " is already running and does not start twice; the new copy ended at once\n";
    return outcome;
}

Outcome ScriptRunner::Run(const MouseMoveCommand& command) {
    InputPlan plan;
    plan.Move(command.x, command.y);
    Perform(plan);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const MouseButtonCommand& command) {
    InputPlan plan;
    // The release is a command of its own, so a button can stay down while the commands in between
    // run.
    if (command.press == Press::Down) plan.PressButton(command.button);
    else plan.ReleaseButton(command.button);
    Perform(plan);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const ClickCommand& command) {
    InputPlan plan;
    plan.Click(command.button, command.x, command.y);
    Perform(plan);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const ClickTextCommand& command) {
    Desktop& desktop = session_.Get();
    nlohmann::json dump = desktop.Dump();
    // The title exactly as written first; else as a person reads it, without its & marks.
    auto window = desktop.FindVisibleWindow(ToDesktop(command.text), false);
    // FindByShownTitle gets the UTF-8 text as written, while the exact lookup needs it converted.
    // A handle of 0 means neither found anything.
    std::uint16_t target = window ? window->hwnd : FindByShownTitle(dump, command.text);
    if (target == 0) return Outcome::Failure("no visible window or control titled \"" + command.text + "\"");
    auto place = ClickPointOf(dump, target, command.text);
    if (auto* message = std::get_if<std::string>(&place)) return Outcome::Failure(*message);
    ScreenPoint point = std::get<ScreenPoint>(place);
    // Another window may lie over the chosen point and would receive the click, so the window
    // actually there is compared with the target before any input is sent.
    if (auto blocker = ClickBlocker(dump, target, desktop.WindowAt(point.x, point.y), command.text))
        return Outcome::Failure(*blocker);
    InputPlan plan;
    plan.Click(Button::Left, point.x, point.y);
    Perform(plan);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const DoubleClickCommand& command) {
    InputPlan plan;
    plan.DoubleClick(command.x, command.y);
    Perform(plan);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const DragCommand& command) {
    InputPlan plan;
    plan.Drag(command.button, command.x1, command.y1, command.x2, command.y2, command.steps);
    Perform(plan);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const MenuCommand& command) {
    std::vector<std::string> opened;
    for (const std::string& item : command.path) {
        // A fresh dump per item, since the popup searched now was opened by the click before. For
        // the path File, Open, the first round finds File in the menu bar and the second finds
        // Open with opened holding File. If a later item is missing, the earlier clicks have
        // already happened.
        nlohmann::json dump = session_.Get().Dump();
        auto found = opened.empty() ? FindMenuBarItem(dump, command.title, item)
                                    : FindPopupItem(dump, command.title, opened, item);
        if (auto* message = std::get_if<std::string>(&found)) return Outcome::Failure(*message);
        ScreenPoint point = std::get<ScreenPoint>(found);
        InputPlan plan;
        plan.Click(Button::Left, point.x, point.y);
        Perform(plan);
        opened.push_back(item);
    }
    return Outcome::Success();
}

// Modifiers go down in the order written, before the key, and come up in reverse after it.
Outcome ScriptRunner::Run(const KeyCommand& command) {
    InputPlan plan;
    // ALT+F4 with neither flag set gives ALT down, F4 down, F4 up, ALT up. With pressOnly the
    // first two are sent and the keys stay held until a later command releases them; with
    // releaseOnly just the last two are sent.
    if (!command.releaseOnly) {
        for (std::uint16_t modifier : command.modifiers) plan.KeyDown(modifier);
        plan.KeyDown(command.virtualKey);
    }
    if (!command.pressOnly) {
        plan.KeyUp(command.virtualKey);
        for (auto modifier = command.modifiers.rbegin(); modifier != command.modifiers.rend(); ++modifier)
            plan.KeyUp(*modifier);
    }
    Perform(plan);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const TypeCommand& command) {
    InputPlan plan;
    // Converted first, so the plan is built from the desktop's one-byte characters and not from
    // UTF-8 sequences.
    plan.Type(ToDesktop(command.text));
    Perform(plan);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const WaitCommand& command) {
    Desktop& desktop = session_.Get();
    desktop.AdvanceClock(command.milliseconds);
    // The runner's clock is told as well, because it works out the advance before the next command
    // and the times of input events.
    clock_.AddWait(command.milliseconds);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const DoCommand& command) {
    Desktop& desktop = session_.Get();
    const std::string title = ToDesktop(command.title);
    auto window = desktop.FindTopLevelWindow(title, false);
    if (!window) window = desktop.FindTopLevelWindow(title, true);
    if (!window) return Outcome::Failure("no window titled \"" + command.title + "\"");
    // Stays 0 for actions that carry no numbers and no text.
    std::int32_t lParam = 0;
    if (command.action == DEMOAPP_ACTION_MOVE || command.action == DEMOAPP_ACTION_SIZE) {
        if (Outcome edge = CheckEdges(*window, command); !edge.ok) return edge;
        // Packs first into the low 16 bits and second into the high 16: 10 and 20 give 20 * 65536
        // + 10 = 1310730. Narrowing to 16 bits first keeps the sign bits of a negative first out
        // of the upper half.
        lParam = static_cast<std::int32_t>(static_cast<std::uint16_t>(command.first) |
                                           (static_cast<std::uint32_t>(static_cast<std::uint16_t>(command.second)) << 16));
    } else if (command.action == DEMOAPP_ACTION_TITLE) {
        // The message has room for a number but not for a string, so the text is put in a block on
        // the desktop and its 16-bit value is sent.
        std::uint16_t block = desktop.AllocateText(ToDesktop(command.text));
        if (block == 0) return Outcome::Failure("no memory for the new title");
        lParam = block;
    }
    // Success means the message was posted, not that the action worked; the window handles it when
    // Run lets the desktop go idle afterwards.
    if (!desktop.Post(window->hwnd, DEMOAPP_WM_ACTION, static_cast<std::uint16_t>(command.action), lParam))
        return Outcome::Failure("cannot post to the window \"" + command.title + "\"");
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const SetResourcesCommand& command) {
    session_.SetFreeResources(command.percent);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const SetFreeSpaceCommand& command) {
    session_.SetFreeSpace(command.bytes);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const DumpCommand& command) {
    std::string text = session_.Get().Dump().dump(2) + "\n";
    if (command.file.empty()) {
        // Cleared so that a value left by some earlier call is not reported as the reason. If it
        // is still 0 after a failed write, the message gives no reason.
        errno = 0;
        // The flush makes a failed write show up in the test below instead of at some later
        // output.
        output_ << text << std::flush;
        if (!output_)
            return Outcome::Failure("cannot write the dump to standard output" +
                                    (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()));
        return Outcome::Success();
    }
    MakeParentFolder(command.file);
    // An empty string means the file was written; WritePng answers the same way.
    std::string error = ReplaceFile(command.file, text);
    if (!error.empty()) return Outcome::Failure(error);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const ScreenshotCommand& command) {
    Desktop& desktop = session_.Get();
    MakeParentFolder(command.file);
    std::string error = WritePng(command.file, desktop.Pixels(), desktop.ScreenWidth(), desktop.ScreenHeight());
    if (!error.empty()) return Outcome::Failure(error);
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const EndSessionCommand&) {
    // A program may refuse; then the session goes on as on Windows. The
    // outcome is told on standard error, which keeps standard output for
    // the dumps.
    if (session_.Get().EndSession()) {
        // Set only when the session really ended, so after a refusal the following commands run as
        // usual.
        endedOnLine_ = currentLine_;
        std::cerr << "endsession: the session ended\n";
    } else {
        std::cerr << "endsession: a program refused to end the session; it goes on\n";
    }
    return Outcome::Success();
}

Outcome ScriptRunner::Run(const BootCommand&) {
    session_.Reboot();
    // Lifts the block on other commands now that there is a fresh session.
    endedOnLine_.reset();
    return Outcome::Success();
}

// The demo application's window keeps its edges within the 16-bit range.
Outcome ScriptRunner::CheckEdges(const win16::host::WindowSummary& window, const DoCommand& command) {
    // Sums are made in int, so they can pass 32767 without wrapping and be compared and shown as
    // they are.
    int right = 0, bottom = 0;
    if (command.action == DEMOAPP_ACTION_MOVE) {
        // A move keeps the window's size: one 100 wide moved to x 32700 would reach 32800 and is
        // refused.
        right = command.first + (window.right - window.left);
        bottom = command.second + (window.bottom - window.top);
    } else {
        // A size keeps the top left corner, so the new width and height are added to it. An edge
        // at exactly 32767 is still accepted.
        right = window.left + command.first;
        bottom = window.top + command.second;
    }
    if (right > 32767 || bottom > 32767)
        return Outcome::Failure("the window \"" + command.title + "\" would reach " + std::to_string(right) + ", " +
                                std::to_string(bottom) + ", past the desktop's largest coordinate 32767");
    return Outcome::Success();
}

}  // namespace korvane::host
