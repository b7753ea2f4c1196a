// The window manager: classes, the tree of windows, their geometry, and
// which window stands at a point.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/box.h"
#include "kernel/handle_allocator.h"
#include "user/frame_geometry.h"
#include "user/window.h"

namespace win16 {

// A class name is a text or, as MAKEINTRESOURCE(n), a number written "#n".
std::string ClassNameText(LPCSTR name);

class WindowManager {
public:
    WindowManager(int screenWidth, int screenHeight);

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // ---- Classes
    ATOM RegisterClass(const WNDCLASS& description, HMODULE module, bool global);
    bool UnregisterClass(const std::string& name, HMODULE module);
    WindowClass* FindClass(const std::string& name, HMODULE module);
    // When a module's last instance ends, its classes go with it.
    void UnregisterClassesOf(HMODULE module);

    // ---- Windows
    // Inline: USER looks windows up by handle all the time.
    Window* Find(HWND handle) const { return handle < byHandle_.size() ? byHandle_[handle] : nullptr; }
    Window& Desktop() const { return *Find(desktop_); }
    HWND DesktopHandle() const { return desktop_; }
    // Makes the desktop window, owned by the system task.
    void CreateDesktop(HTASK systemTask, WINDOWPROC procedure);
    // Allocates and links a window of `task`; the caller sends the creation
    // messages.
    Window* AllocateWindow(WindowClass& windowClass, HWND parent, HWND owner, HTASK task);
    // Unlinks and frees a window whose children are already gone.
    void FreeWindow(Window& window);
    // Removes a task's windows without a word to them, as at the end of
    // the session; returns the handles that went.
    std::vector<HWND> DiscardWindowsOf(HTASK task);

    // Counts the changes of the tree that can change what a window shows:
    // a window made, freed or given another parent, a rectangle, style,
    // stacking order, title or menu changed. Whoever changes one of those
    // calls NoteTreeChange; a region worked out at the count that stands
    // still holds, and is handed out again without a look at the tree.
    std::uint64_t TreeChangeCount() const { return treeChanges_; }
    void NoteTreeChange() { ++treeChanges_; }

    bool IsTopLevel(const Window& window) const { return window.parent == desktop_; }
    // The top-level window that contains `window` (itself if top-level).
    Window* TopLevelOf(Window& window) const;
    // Visible, and every parent up to the desktop visible too.
    bool IsReallyVisible(const Window& window) const;
    bool IsReallyEnabled(const Window& window) const;

    // ---- Geometry (screen coordinates)
    RECT WindowRectOnScreen(const Window& window) const;
    RECT ClientRectOnScreen(const Window& window) const;
    // The client area's size as a rectangle at (0, 0).
    RECT ClientRect(const Window& window) const;
    POINT ClientOrigin(const Window& window) const;
    // Where a window's children have their (0, 0) on the screen: the
    // parent's client origin, or the screen's for top-level windows. A walk
    // over many siblings takes it once instead of once per sibling.
    POINT ChildOrigin(const Window& parent) const;
    // A child's rectangle on the screen, given its parent's ChildOrigin: the
    // 16-bit sums of its edges and the origin, as a program adding them up
    // gets them, also where they wrap round the range.
    static RECT ChildRectOnScreen(const Window& child, POINT childOrigin) {
        return Box::FromRect(child.rect).Translated(childOrigin.x, childOrigin.y).WrappedRect();
    }
    FrameStyle StyleOf(const Window& window) const;
    FrameLayout LayoutOnScreen(const Window& window) const;

    // ---- Stacking order (see StackingOrder, which alone changes it)
    // Top-level windows, front to back.
    const std::vector<HWND>& TopLevelWindows() const { return Desktop().children; }
    // The deepest visible, enabled window at a screen point (the desktop when
    // none), as mouse input finds it.
    Window& WindowAtPoint(POINT screenPoint) const;

    // ---- Icons
    // The screen position of a minimised window's icon: its earlier place
    // when still free, else the first free slot along the bottom.
    POINT ChooseIconPosition(const Window& window) const;
    // The place of icon slot `slot`, counted along the bottom row from the
    // left, then row by row upwards.
    POINT IconSlotPosition(int slot) const;

    std::vector<HWND> AllWindows() const;
    // The windows a task made, oldest first: the scheduler asks whether a
    // task has anything to paint for every waiting task, all the time, and
    // looks only at these.
    const std::vector<HWND>& WindowsOf(HTASK task) const { return task < byTask_.size() ? byTask_[task] : noWindows_; }
    // The same windows in the order of a walk of the whole tree: parents
    // before children, front to back. Painting goes through a task's
    // windows in that order for every message while many of them wait, so
    // the order is kept until the tree next changes.
    const std::vector<HWND>& WindowsOfInTreeOrder(HTASK task) const;
    // How many of a task's windows wait to be painted, as their WaitingPaint
    // keeps it.
    std::size_t WaitingToPaint(HTASK task) const { return task < waitingToPaint_.size() ? waitingToPaint_[task] : 0; }
    // The same count worked out afresh from the windows, to check the kept
    // one against.
    std::size_t CountWaitingToPaint(HTASK task) const;

private:
    Window* ChildAtPoint(Window& parent, const RECT& parentOnScreen, POINT screenPoint) const;

    int screenWidth_;
    int screenHeight_;
    HWND desktop_ = 0;
    // Starts above 0, which no kept region was worked out at.
    std::uint64_t treeChanges_ = 1;
    // Takes ownership of a new window and enters it in both tables.
    void Adopt(std::unique_ptr<Window> window);

    // Each task's count of windows waiting to be painted, by task handle,
    // which the windows keep up to date. It goes after the windows, which
    // leave it as they go.
    std::vector<std::size_t> waitingToPaint_;
    std::map<HWND, std::unique_ptr<Window>> windows_;
    // Every live window by handle, for lookups, which USER makes all the
    // time (the scheduler's paint probe alone walks every window for every
    // waiting task); windows_ owns them and keeps them in handle order.
    std::vector<Window*> byHandle_;
    // Each task's windows, by task handle (task handles are small numbers):
    // the scheduler looks a task up here for every waiting task, all the time.
    std::vector<std::vector<HWND>> byTask_;
    // WindowsOfInTreeOrder's answers, by task handle, each with the tree's
    // change count it was worked out at.
    struct TreeOrder {
        std::uint64_t treeChanges = 0;
        std::vector<HWND> windows;
    };
    mutable std::vector<TreeOrder> treeOrders_;
    const std::vector<HWND> noWindows_;
    std::vector<std::unique_ptr<WindowClass>> classes_;
    // Window handles avoid 0, HWND_BOTTOM (1) and the two topmost values.
    HandleAllocator handles_{0x0002, 0xFFFD};
    ATOM nextAtom_ = 0xC000;
};

}  // namespace win16
