/*
 * Registers window classes, owns the windows and answers questions about their place on the
 * screen, what lies under a point and where icons go. The desktop has to be made before any other
 * window, since top-level windows hang from it and walks up or down the tree use it as their end.
 * Adopt enters a window in the owning map and the tables by handle and task, and FreeWindow takes
 * it out again. Parents, owners and children are kept as handles and resolved through Find. Kept
 * answers carry the treeChanges_ count they were worked out at and hold only while that count
 * stands.
 */
#include "user/window_manager.h"

#include <algorithm>
#include <cassert>

#include "gdi/box.h"
#include "kernel/text.h"
#include "user/metrics.h"

namespace win16 {

WindowManager::WindowManager(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {}

// ---- Classes ---------------------------------------------------------------

std::string ClassNameText(LPCSTR name) {
    if (name == nullptr) return {};
    // A numeric name 5 becomes "#5", so it compares equal to a class registered under the text
    // "#5".
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return name;
}

// Returns 0 and changes nothing when the description is refused.
ATOM WindowManager::RegisterClass(const WNDCLASS& d, HMODULE module, bool global) {
    if (d.lpszClassName == nullptr || d.lpfnWndProc == nullptr) return 0;
    const std::string name = ClassNameText(d.lpszClassName);
    if (name.empty()) return 0;
    // Each extra size must lie in 0 to 40. A negative one would turn into a huge size in the casts
    // to size_t, here and in AllocateWindow.
    if (d.cbClsExtra < 0 || d.cbWndExtra < 0 || d.cbClsExtra > 40 || d.cbWndExtra > 40) return 0;
    // A name clashes with the module's own classes and with global ones. Another module's private
    // class of the same name is no obstacle, as FindClass tells the two apart by module.
    for (const auto& existing : classes_) {
        if (EqualIgnoringCase(existing->name, name) &&
            (existing->module == module || existing->global))
            return 0;
    }
    auto windowClass = std::make_unique<WindowClass>();
    windowClass->name = name;
    windowClass->style = d.style;
    windowClass->procedure = d.lpfnWndProc;
    windowClass->classExtraBytes = d.cbClsExtra;
    windowClass->windowExtraBytes = d.cbWndExtra;
    windowClass->module = module;
    windowClass->instance = d.hInstance;
    windowClass->icon = d.hIcon;
    windowClass->cursor = d.hCursor;
    windowClass->background = d.hbrBackground;
    if (d.lpszMenuName != nullptr) {
        windowClass->menuName = IS_INTRESOURCE(d.lpszMenuName)
                                    ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(d.lpszMenuName))
                                    : std::string(d.lpszMenuName);
    }
    windowClass->global = global || (d.style & CS_GLOBALCLASS) != 0;
    windowClass->classExtra.assign(static_cast<std::size_t>(d.cbClsExtra), 0);
    classes_.push_back(std::move(windowClass));
    // The first class gets 0xC000 and each later one the next number; a refused registration uses
    // none up.
    return nextAtom_++;
}

// The module must match exactly: a global class is found here only under the module that
// registered it.
bool WindowManager::UnregisterClass(const std::string& name, HMODULE module) {
    auto it = std::find_if(classes_.begin(), classes_.end(), [&](const auto& c) {
        return EqualIgnoringCase(c->name, name) && c->module == module;
    });
    if (it == classes_.end()) return false;
    // Windows point straight at their class, so it has to outlive the last of them.
    for (const auto& [handle, window] : windows_) {
        if (window->windowClass == it->get()) return false;
    }
    classes_.erase(it);
    return true;
}

// A class that still has a window stays registered, so the module's windows must be gone before
// this call if all its classes are to go.
void WindowManager::UnregisterClassesOf(HMODULE module) {
    std::erase_if(classes_, [&](const auto& c) {
        if (c->module != module) return false;
        for (const auto& [handle, window] : windows_) {
            if (window->windowClass == c.get()) return false;
        }
        return true;
    });
}

// The module's own class wins over a global one, even when the global one was registered earlier,
// so a global match is only remembered while the search goes on. Module 0 finds global classes
// only. The pointer holds until the class is unregistered, because the list stores pointers and
// may grow without moving the classes.
WindowClass* WindowManager::FindClass(const std::string& name, HMODULE module) {
    WindowClass* found = nullptr;
    for (const auto& c : classes_) {
        if (!EqualIgnoringCase(c->name, name)) continue;
        if (c->module == module && module != 0) return c.get();
        if (c->global && found == nullptr) found = c.get();
    }
    return found;
}

// ---- Windows ---------------------------------------------------------------

void WindowManager::Adopt(std::unique_ptr<Window> window) {
    const HWND handle = window->handle;
    // Handle 5 in a table of 3 entries grows it to 6; the gaps are null, which Find returns for
    // handles without a window.
    if (byHandle_.size() <= handle) byHandle_.resize(static_cast<std::size_t>(handle) + 1, nullptr);
    byHandle_[handle] = window.get();
    if (byTask_.size() <= window->task) byTask_.resize(static_cast<std::size_t>(window->task) + 1);
    byTask_[window->task].push_back(handle);
    if (waitingToPaint_.size() <= window->task) waitingToPaint_.resize(static_cast<std::size_t>(window->task) + 1);
    // The task's slot must exist before the window starts to count itself in it.
    window->paint.CountIn(waitingToPaint_, window->task);
    // Only the owning pointer moves, not the window, so the address entered in byHandle_ stays
    // good.
    windows_[handle] = std::move(window);
}

void WindowManager::CreateDesktop(HTASK systemTask, WINDOWPROC procedure) {
    assert(desktop_ == 0);
    WNDCLASS description{};
    // A double click on the background opens the Task List.
    description.style = CS_DBLCLKS;
    description.lpfnWndProc = procedure;
    description.lpszClassName = "#32769";
    // Registered as global because FindClass, asked with module 0 below, matches nothing else.
    RegisterClass(description, 0, true);
    auto window = std::make_unique<Window>();
    window->handle = *handles_.Allocate();
    window->windowClass = FindClass("#32769", 0);
    window->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    window->rect = Box{0, 0, screenWidth_, screenHeight_}.WrappedRect();
    window->task = systemTask;
    window->procedure = procedure;
    desktop_ = window->handle;
    Adopt(std::move(window));
}

// Returns null when no handle is left, before anything is linked. The parent must be a live
// window, as its list of children is changed without a check.
Window* WindowManager::AllocateWindow(WindowClass& windowClass, HWND parent, HWND owner, HTASK task) {
    auto handle = handles_.Allocate();
    if (!handle) return nullptr;
    auto window = std::make_unique<Window>();
    window->handle = *handle;
    window->windowClass = &windowClass;
    window->procedure = windowClass.procedure;
    window->parent = parent;
    window->owner = owner;
    window->task = task;
    window->extra.assign(static_cast<std::size_t>(windowClass.windowExtraBytes), 0);
    Window* created = window.get();
    Adopt(std::move(window));
    // New windows start at the top of their siblings.
    Find(parent)->children.insert(Find(parent)->children.begin(), *handle);
    // Comes after the linking, so that nothing worked out from the tree without this window is
    // taken as current.
    NoteTreeChange();
    return created;
}

// The reference is dead once this returns, and so is every other pointer to the window.
void WindowManager::FreeWindow(Window& window) {
    assert(window.children.empty());
    if (Window* parent = Find(window.parent)) std::erase(parent->children, window.handle);
    NoteTreeChange();
    // A freed handle may be given out again, and an owner left behind would then name a different
    // window.
    for (auto& [handle, other] : windows_) {
        if (other->owner == window.handle) other->owner = 0;
    }
    // Copied out because the erase below destroys the window, while its handle is still needed.
    const HWND handle = window.handle;
    if (window.task < byTask_.size()) std::erase(byTask_[window.task], handle);
    byHandle_[handle] = nullptr;
    windows_.erase(handle);
    handles_.Free(handle);
}

// Takes whole subtrees, including windows of other tasks that lie below one of this task's, but
// never the desktop. If A has the child B and both belong to the task, reaching A first frees B,
// then A; B's handle then finds nothing and is skipped.
std::vector<HWND> WindowManager::DiscardWindowsOf(HTASK task) {
    std::vector<HWND> gone;
    for (HWND handle : AllWindows()) {
        Window* window = Find(handle);
        if (window == nullptr || window->task != task || handle == desktop_) continue;
        // Collected before anything is freed, because FreeWindow shortens the very lists of
        // children the walk runs over. Children come before their parents, as FreeWindow requires.
        std::vector<Window*> doomed;
        auto collect = [&](auto& self, Window& w) -> void {
            for (HWND child : w.children) self(self, *Find(child));
            doomed.push_back(&w);
        };
        collect(collect, *window);
        for (Window* w : doomed) {
            w->children.clear();
            gone.push_back(w->handle);
            FreeWindow(*w);
        }
    }
    return gone;
}

// The desktop gives itself. Null comes back when the chain of parents breaks off before reaching
// it.
Window* WindowManager::TopLevelOf(Window& window) const {
    Window* current = &window;
    while (current != nullptr && current->parent != desktop_ && current->handle != desktop_) current = Find(current->parent);
    return current;
}

// The desktop's own flag is not asked, so for the desktop itself the answer is true.
bool WindowManager::IsReallyVisible(const Window& window) const {
    for (const Window* w = &window; w != nullptr && w->handle != desktop_; w = Find(w->parent)) {
        if (!w->IsVisibleFlag()) return false;
    }
    return true;
}

bool WindowManager::IsReallyEnabled(const Window& window) const {
    for (const Window* w = &window; w != nullptr && w->handle != desktop_; w = Find(w->parent)) {
        if (w->IsDisabled()) return false;
    }
    return true;
}

// The reference is into the kept answers, which a later call may refill or move, so a caller that
// changes the tree while going through it needs a copy.
const std::vector<HWND>& WindowManager::WindowsOfInTreeOrder(HTASK task) const {
    if (task >= byTask_.size()) return noWindows_;
    if (treeOrders_.size() <= task) treeOrders_.resize(byTask_.size());
    TreeOrder& kept = treeOrders_[task];
    // A new entry has count 0 and the tree starts at 1, so an entry not yet filled is never
    // mistaken for a current one.
    if (kept.treeChanges == treeChanges_) return kept.windows;
    kept.windows.clear();
    // Goes below windows of other tasks as well, since one of this task's windows may have a
    // parent that belongs to another.
    const auto walk = [&](auto& self, const Window& window) -> void {
        if (window.task == task) kept.windows.push_back(window.handle);
        for (HWND handle : window.children) {
            if (const Window* child = Find(handle)) self(self, *child);
        }
    };
    walk(walk, Desktop());
    kept.treeChanges = treeChanges_;
    return kept.windows;
}

std::size_t WindowManager::CountWaitingToPaint(HTASK task) const {
    return static_cast<std::size_t>(std::count_if(windows_.begin(), windows_.end(), [task](const auto& entry) {
        return entry.second->task == task && entry.second->paint.Waits();
    }));
}

// A copy in ascending handle order, so windows may be freed while a caller goes through it.
std::vector<HWND> WindowManager::AllWindows() const {
    std::vector<HWND> handles;
    for (const auto& [handle, window] : windows_) handles.push_back(handle);
    return handles;
}

// ---- Geometry --------------------------------------------------------------

FrameStyle WindowManager::StyleOf(const Window& window) const {
    FrameStyle s;
    s.style = window.style;
    s.exStyle = window.exStyle;
    // A child gets no menu bar, whatever its menu field holds.
    s.hasMenuBar = !window.IsChild() && window.menu != 0;
    s.minimized = window.IsMinimized();
    return s;
}

POINT WindowManager::ClientOrigin(const Window& window) const {
    const RECT client = ClientRectOnScreen(window);
    return POINT{client.left, client.top};
}

POINT WindowManager::ChildOrigin(const Window& parent) const {
    if (parent.handle == desktop_) return POINT{0, 0};
    return ClientOrigin(parent);
}

// Climbs by recursion: the parent's client origin needs the parent's own rectangle, and so on up
// to a top-level window, whose rectangle is already on the screen. A child at left 10 in a client
// area starting at 104 stands at 114.
RECT WindowManager::WindowRectOnScreen(const Window& window) const {
    if (window.handle == desktop_) return window.rect;
    const Window* parent = Find(window.parent);
    if (parent == nullptr || parent->handle == desktop_) return window.rect;
    return ChildRectOnScreen(window, ClientOrigin(*parent));
}

FrameLayout WindowManager::LayoutOnScreen(const Window& window) const {
    return ComputeFrameLayout(WindowRectOnScreen(window), StyleOf(window));
}

// Every child's place on the screen asks for its parent's client area, so
// the one worked out last is kept until the tree next changes: placing,
// hit-testing or painting the 36 children of one window works it out once.
RECT WindowManager::ClientRectOnScreen(const Window& window) const {
    if (window.handle == desktop_) return window.rect;
    // A rectangle, style or menu changed without NoteTreeChange would go on giving the old area
    // here, and the old places of all windows below.
    if (window.clientOnScreenAt == treeChanges_) return window.clientOnScreen;
    // Only the insets matter here: the caption and its boxes are not laid out.
    window.clientOnScreen = ClientRectWithin(WindowRectOnScreen(window), StyleOf(window));
    window.clientOnScreenAt = treeChanges_;
    return window.clientOnScreen;
}

RECT WindowManager::ClientRect(const Window& window) const {
    const Box client = Box::FromRect(ClientRectOnScreen(window));
    return RECT{0, 0, client.WrappedWidth(), client.WrappedHeight()};
}

// ---- Hit testing ----------------------------------------------------------

// Tested inline: the walk tests every sibling it passes.
static bool Holds(const RECT& rect, POINT point) { return Box::FromRect(rect).Contains(point.x, point.y); }

// The walk goes down from a top-level window with each window's rectangle
// on the screen in hand, instead of working it out again from the parents
// up for every window it passes.
Window* WindowManager::ChildAtPoint(Window& parent, const RECT& parentOnScreen, POINT point) const {
    // Null tells the caller that the point belongs to the parent itself, as it also does for a
    // point on the frame or one no child takes.
    if (parent.IsMinimized()) return nullptr;
    const RECT client = ClientRectWithin(parentOnScreen, StyleOf(parent));
    if (!Holds(client, point)) return nullptr;
    const POINT origin{client.left, client.top};
    // Children run front to back, so the first one that holds the point settles it and those
    // behind are not tried.
    for (HWND handle : parent.children) {
        Window& child = *Find(handle);
        // A disabled child is passed over, and the point goes to a sibling behind it or to the
        // parent.
        if (!child.IsVisibleFlag() || child.IsDisabled()) continue;
        const RECT childOnScreen = ChildRectOnScreen(child, origin);
        if (!Holds(childOnScreen, point)) continue;
        Window* deeper = ChildAtPoint(child, childOnScreen, point);
        return deeper != nullptr ? deeper : &child;
    }
    return nullptr;
}

Window& WindowManager::WindowAtPoint(POINT point) const {
    for (HWND handle : TopLevelWindows()) {
        Window& window = *Find(handle);
        // A top-level window's rectangle is in screen coordinates already.
        if (!window.IsVisibleFlag() || !Holds(window.rect, point)) continue;
        // Unlike a disabled child, a disabled top-level window still takes the point, and its
        // children are not searched.
        if (window.IsDisabled()) return window;
        Window* child = ChildAtPoint(window, window.rect, point);
        return child != nullptr ? *child : window;
    }
    return Desktop();
}

// ---- Icons -----------------------------------------------------------------

POINT WindowManager::ChooseIconPosition(const Window& window) const {
    // A slot is taken only when a visible icon's corner is exactly on it. The window being placed
    // does not count, so it may keep its own place.
    auto occupied = [&](POINT slot) {
        for (HWND handle : TopLevelWindows()) {
            const Window& other = *Find(handle);
            if (&other == &window || !other.IsMinimized() || !other.IsVisibleFlag()) continue;
            if (other.rect.left == slot.x && other.rect.top == slot.y) return true;
        }
        return false;
    };
    if (window.iconPosition && !occupied(*window.iconPosition)) return *window.iconPosition;
    for (int slot = 0;; ++slot) {
        const POINT position = IconSlotPosition(slot);
        // Rows climb the screen, so a negative y means they have passed the top edge. That
        // position is taken even if occupied, which ends the search on a full screen.
        if (!occupied(position) || position.y < 0) return position;
    }
}

POINT WindowManager::IconSlotPosition(int slot) const {
    // At least one per row, or a screen narrower than one spacing would divide by zero below.
    const int perRow = std::max(1, screenWidth_ / kIconSpacingX);
    // With 8 slots per row, slot 10 is in row 1, the second from the bottom, at column 2.
    const int row = slot / perRow;
    const int left = (slot % perRow) * kIconSpacingX + (kIconSpacingX - kIconWidth) / 2;
    // A quarter of the cell's spare height goes above the icon, whereas the spare width is split
    // evenly.
    const int top = screenHeight_ - kIconSpacingY * (row + 1) + (kIconSpacingY - kIconHeight) / 4;
    const RECT icon = Box{left, top, left + kIconWidth, top + kIconHeight}.WrappedRect();
    return POINT{icon.left, icon.top};
}

}  // namespace win16
