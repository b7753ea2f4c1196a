// The host interface: everything a front end (the script runner, the SDL2
// window, a test) needs to boot and drive a simulated desktop. Front ends see
// nothing of the platform's internals beyond this header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct tagPOINT;

namespace win16 {
class System;
}

namespace win16::host {

struct DesktopOptions {
    int screenWidth = 640;
    int screenHeight = 480;
    // Where the profile functions keep files given by a bare name.
    std::filesystem::path windowsDirectory;
    // Folders searched for <module>.so, in order.
    std::vector<std::filesystem::path> moduleDirectories;
};

enum class MouseButton { Left, Right, Middle };

// The pointer's shape as the window under it chose it through WM_SETCURSOR.
enum class PointerShape { Arrow, IBeam, Wait, Cross, UpArrow, Move, SizeNWSE, SizeNESW, SizeWE, SizeNS };

// The shape of a cursor handle (the platform keeps cursors as their resource numbers).
PointerShape PointerShapeOf(std::uint16_t cursor);
// The shape's name in the state dump: "arrow", "size_we", ...
const char* PointerShapeName(PointerShape shape);
enum class KeyAction { Down, Up };

// A box of screen pixels, [left, right) x [top, bottom).
struct ScreenBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowSummary {
    std::uint16_t hwnd = 0;
    std::string title;
    int left = 0, top = 0, right = 0, bottom = 0;  // screen coordinates
};

// The outcome of an operation that can fail with a message for the user.
struct Outcome {
    bool ok = true;
    std::string message;
    static Outcome Success() { return {}; }
    static Outcome Failure(std::string text) { return {false, std::move(text)}; }
};

class Desktop {
public:
    explicit Desktop(const DesktopOptions& options);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    int ScreenWidth() const;
    int ScreenHeight() const;

    // Loads module `name` (and its imports) and starts it as a new task with
    // the command line and show command given. Fails, running no code of the
    // program, when the module or one of its imports cannot be loaded.
    Outcome StartModule(const std::string& name, const std::string& commandLine, int showCommand);

    // Raw input, queued in the system queue with the current clock time.
    void MoveMouse(int x, int y);
    void PressMouse(MouseButton button);
    void ReleaseMouse(MouseButton button);
    void Key(std::uint16_t virtualKey, KeyAction action);
    void Character(char character);
    std::pair<int, int> MousePosition() const;
    PointerShape Pointer() const;

    // Time: headless runs advance the virtual clock; the window feeds real time.
    void AdvanceClock(std::uint32_t milliseconds);
    std::uint32_t Now() const;

    // Runs tasks until every one of them waits for input.
    void RunUntilIdle();

    // Window lookup for front ends: the topmost visible window or control
    // whose title is `title` (exact when `ignoreCase` is false).
    std::optional<WindowSummary> FindVisibleWindow(const std::string& title, bool ignoreCase) const;
    std::optional<WindowSummary> FindTopLevelWindow(const std::string& title, bool ignoreCase) const;
    // The window a mouse event at the screen point would go to first, as
    // WindowFromPoint finds it (the desktop window where there is none).
    std::uint16_t WindowAt(int x, int y) const;

    // Posts a message to a window's queue, as PostMessage would.
    bool Post(std::uint16_t hwnd, std::uint16_t message, std::uint16_t wParam, std::int32_t lParam);
    // Copies `text` into a global memory block whose handle the receiver frees.
    std::uint16_t AllocateText(const std::string& text);

    // The figures GetFreeSystemResources and GetFreeSpace report.
    void SetFreeResources(int percent);
    void SetFreeSpace(std::uint32_t bytes);

    // Asks every task WM_QUERYENDSESSION and, if all agree, ends the session.
    // Returns whether the session ended.
    bool EndSession();
    bool SessionEnded() const;

    // The state dump.
    nlohmann::json Dump() const;

    // The screen, 32 bits a pixel (0x00RRGGBB), row by row from the top, as
    // it is at the time of the call: ask again after the desktop has run.
    const std::uint32_t* Pixels() const;
    // The same screen with its rows ScreenStride() pixels apart, which may
    // be more than its width: cheaper to read a few rectangles from, since
    // Pixels() first copies every row drawn on since it was last asked.
    const std::uint32_t* ScreenRows() const;
    int ScreenStride() const;
    // The boxes of screen pixels drawn since the last call; empty when
    // nothing was.
    std::vector<ScreenBox> TakeDamage();

private:
    tagPOINT MousePoint() const;

    std::unique_ptr<System> system_;
    // Where the last raw mouse event put the pointer.
    int mouseX_ = 0;
    int mouseY_ = 0;
};

}  // namespace win16::host
