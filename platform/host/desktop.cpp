/*
 * Turns a front end's calls into work for one simulated Windows system, which the Desktop object
 * owns and reaches through a single pointer. Input calls stamp a raw event with the virtual clock
 * and queue it; tasks get to act on it when the caller next runs the scheduler until idle. Lookups
 * and the dump read the system's state directly, and window details go back as copies. The one
 * piece of state kept here is the pointer position, which mouse moves set and later button and key
 * events reuse.
 */
#include "host/desktop.h"

#include <algorithm>
#include <cstring>

#include "gdi/graphics.h"
#include "kernel/clock.h"
#include "kernel/global_memory.h"
#include "kernel/scheduler.h"
#include "kernel/system_figures.h"
#include "kernel/text.h"
#include "system/system.h"
#include "user/input.h"
#include "user/modal_loop.h"
#include "user/window_manager.h"

namespace win16::host {

nlohmann::json DumpState(System& system);

// Loops inside loops, each holding the mouse, that the end of a session
// closes one by one.
constexpr int kMostNestedLoops = 8;

static SystemConfig ConfigFrom(const DesktopOptions& options) {
    SystemConfig config;
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    config.windowsDirectory = options.windowsDirectory;
    config.moduleDirectories = options.moduleDirectories;
    return config;
}

// The scheduler runs once before the constructor returns, so start-up work is done before the
// front end queues its first input.
Desktop::Desktop(const DesktopOptions& options) : system_(std::make_unique<System>(ConfigFrom(options))) {
    RunUntilIdle();
}

// Defaulted here because the header only forward-declares System, and unique_ptr needs the
// complete type to delete it.
Desktop::~Desktop() = default;

int Desktop::ScreenWidth() const { return system_->config().screenWidth; }
int Desktop::ScreenHeight() const { return system_->config().screenHeight; }

// An empty string from StartProgram means success. The scheduler is not run here, so the caller
// follows up with RunUntilIdle.
Outcome Desktop::StartModule(const std::string& name, const std::string& commandLine, int showCommand) {
    std::string error = system_->StartProgram(name, commandLine, showCommand);
    if (!error.empty()) return Outcome::Failure(error);
    return Outcome::Success();
}

static Button ButtonOf(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return Button::Left;
    case MouseButton::Right: return Button::Right;
    case MouseButton::Middle: return Button::Middle;
    }
    // Reached only by a value outside the three enumerators; it keeps the function from ending
    // without a result.
    return Button::Left;
}

POINT Desktop::MousePoint() const { return POINT{static_cast<INT>(mouseX_), static_cast<INT>(mouseY_)}; }

// A pointer cannot leave the screen: positions beyond it stop at its edge.
void Desktop::MoveMouse(int x, int y) {
    // On a screen 640 pixels wide, 700 becomes 639 and -5 becomes 0. The clamp needs a width and
    // height of at least 1, or its bounds would cross.
    x = std::clamp(x, 0, ScreenWidth() - 1);
    y = std::clamp(y, 0, ScreenHeight() - 1);
    RawEvent event{RawKind::MouseMove};
    event.point = POINT{static_cast<INT>(x), static_cast<INT>(y)};
    event.time = system_->clock().Now();
    system_->input().Queue(event);
    // Updated on queueing, not when a task handles the move, so a press queued right after it
    // already carries the new point.
    mouseX_ = x;
    mouseY_ = y;
}

// Takes no position of its own: the press lands where the last MoveMouse left the pointer, or at
// (0, 0) before any move.
void Desktop::PressMouse(MouseButton button) {
    RawEvent event{RawKind::ButtonDown, ButtonOf(button), MousePoint()};
    event.time = system_->clock().Now();
    system_->input().Queue(event);
}

void Desktop::ReleaseMouse(MouseButton button) {
    RawEvent event{RawKind::ButtonUp, ButtonOf(button), MousePoint()};
    event.time = system_->clock().Now();
    system_->input().Queue(event);
}

void Desktop::Key(std::uint16_t virtualKey, KeyAction action) {
    RawEvent event{action == KeyAction::Down ? RawKind::KeyDown : RawKind::KeyUp};
    event.key = virtualKey;
    event.point = MousePoint();
    event.time = system_->clock().Now();
    system_->input().Queue(event);
}

void Desktop::Character(char character) {
    RawEvent event{RawKind::Character};
    // Where char is signed, byte 0xE9 would otherwise widen to -23 instead of 233.
    event.key = static_cast<unsigned char>(character);
    event.point = MousePoint();
    event.time = system_->clock().Now();
    system_->input().Queue(event);
}

std::pair<int, int> Desktop::MousePosition() const { return {mouseX_, mouseY_}; }

PointerShape Desktop::Pointer() const { return PointerShapeOf(system_->input().CursorShape()); }

// The clock moves before the scheduler is told, so whatever it then looks at sees the new time.
void Desktop::AdvanceClock(std::uint32_t milliseconds) {
    system_->clock().Advance(milliseconds);
    system_->scheduler().NoteActivity();
}

std::uint32_t Desktop::Now() const { return system_->clock().Now(); }

void Desktop::RunUntilIdle() { system_->scheduler().RunUntilIdle(); }

static WindowSummary Summarize(const WindowManager& windows, const Window& window) {
    const RECT r = windows.WindowRectOnScreen(window);
    return WindowSummary{window.handle, window.title, r.left, r.top, r.right, r.bottom};
}

static bool TitleMatches(const std::string& title, const std::string& wanted, bool ignoreCase) {
    return ignoreCase ? EqualIgnoringCase(title, wanted) : title == wanted;
}

// Children stand in front of their parent; the front-most match wins.
static const Window* FindVisibleIn(const WindowManager& windows, const Window& window, const std::string& title,
                                   bool ignoreCase) {
    // A hidden window rules out its whole subtree, even children whose own visible flag is set.
    if (!window.IsVisibleFlag()) return nullptr;
    // Searched depth first in list order, before the window's own title, so a button named like
    // its dialog is found ahead of the dialog.
    for (HWND child : window.children) {
        if (const Window* found = FindVisibleIn(windows, *windows.Find(child), title, ignoreCase)) return found;
    }
    return TitleMatches(window.title, title, ignoreCase) ? &window : nullptr;
}

std::optional<WindowSummary> Desktop::FindVisibleWindow(const std::string& title, bool ignoreCase) const {
    const WindowManager& windows = system_->windows();
    for (HWND handle : windows.TopLevelWindows()) {
        if (const Window* found = FindVisibleIn(windows, *windows.Find(handle), title, ignoreCase))
            return Summarize(windows, *found);
    }
    return std::nullopt;
}

// Unlike FindVisibleWindow, this checks neither visibility nor children, so it can return a hidden
// window.
std::optional<WindowSummary> Desktop::FindTopLevelWindow(const std::string& title, bool ignoreCase) const {
    const WindowManager& windows = system_->windows();
    for (HWND handle : windows.TopLevelWindows()) {
        const Window& window = *windows.Find(handle);
        if (TitleMatches(window.title, title, ignoreCase)) return Summarize(windows, window);
    }
    return std::nullopt;
}

std::uint16_t Desktop::WindowAt(int x, int y) const {
    return system_->windows().WindowAtPoint(POINT{static_cast<INT>(x), static_cast<INT>(y)}).handle;
}

bool Desktop::Post(std::uint16_t hwnd, std::uint16_t message, std::uint16_t wParam, std::int32_t lParam) {
    return PostMessage(hwnd, message, wParam, lParam) != FALSE;
}

// Copies the bytes unconverted with their terminating zero, so "abc" takes 4 bytes. Returns 0 when
// no block can be allocated.
std::uint16_t Desktop::AllocateText(const std::string& text) {
    GlobalMemory& memory = system_->memory();
    const HGLOBAL block = memory.Allocate(static_cast<std::uint32_t>(text.size() + 1), true);
    if (block == 0) return 0;
    char* bytes = static_cast<char*>(memory.Lock(block));
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    memory.Unlock(block);
    return block;
}

void Desktop::SetFreeResources(int percent) { system_->figures().freeResourcesPercent = percent; }
void Desktop::SetFreeSpace(std::uint32_t bytes) { system_->figures().freeSpaceBytes = bytes; }

bool Desktop::EndSession() {
    // Open menus and tracking loops close first: a loop that holds the
    // scheduler would keep the system task from running at all.
    for (int loops = 0; GetCapture() != 0 && loops < kMostNestedLoops; ++loops) {
        // Each pass cancels one loop and lets its task unwind before the capture is tested again.
        // After kMostNestedLoops passes the session end goes ahead even if the mouse is still
        // held.
        CancelCaptureLoop();
        RunUntilIdle();
    }
    // Should the work still wait, it finds its answer's place alive.
    auto ended = std::make_shared<bool>(false);
    System* system = system_.get();
    system_->RunOnSystemTask([system, ended] { *ended = system->EndSession(); });
    RunUntilIdle();
    // False means either that the session end was refused or that the work has not run yet;
    // SessionEnded() gives the later state.
    return *ended;
}

bool Desktop::SessionEnded() const { return system_->SessionEnded(); }

nlohmann::json Desktop::Dump() const { return DumpState(*system_); }

const std::uint32_t* Desktop::Pixels() const { return system_->graphics().Pixels(); }
const std::uint32_t* Desktop::ScreenRows() const { return system_->graphics().ScreenRows(); }
int Desktop::ScreenStride() const { return system_->graphics().ScreenStride(); }

std::vector<ScreenBox> Desktop::TakeDamage() {
    std::vector<ScreenBox> boxes;
    // Taking the damage also clears it, so two readers would each miss what the other took. The
    // qualified name is needed because plain ScreenBox here means the host's own type.
    for (const win16::ScreenBox& box : system_->graphics().TakeDamage())
        boxes.push_back({box.left, box.top, box.right, box.bottom});
    return boxes;
}

}  // namespace win16::host
