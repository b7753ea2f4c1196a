// Classes, creating and destroying windows, and the queries on them.
#include <algorithm>
#include <cstring>

#include "gdi/box.h"
#include "kernel/low_memory.h"
#include "kernel/module_loader.h"
#include "kernel/scheduler.h"
#include "kernel/text.h"
#include "user/menu.h"
#include "user/painting.h"
#include "user/stacking_order.h"
#include "user/user_internal.h"

namespace win16 {

// Finds which module an instance belongs to, since classes are looked up by module and not by
// instance. An instance that no module claims gives 0, the same value that marks the platform's
// own classes.
static HMODULE ModuleOf(HINSTANCE instance) {
    Module* module = System::Current().modules().ModuleOfInstance(instance);
    return module != nullptr ? module->Handle() : 0;
}

// Where a window asked to stand "wherever the system likes" goes: cascaded
// from the top left, three quarters of the screen in size.
static Box DefaultPlacement(INT x, INT y, INT width, INT height) {
    WindowManager& windows = Windows();
    // The comparisons below test signed INT values, so the constant has to be the same signed
    // value for "use the default" to be recognised.
    static_assert(CW_USEDEFAULT == static_cast<INT>(0x8000));
    // The offset comes from the number of top-level windows and starts again after eight steps:
    // with 10 windows it is 10 % 8 = 2 steps, or 48 pixels; with 16 it is 0.
    const int cascade = static_cast<int>(windows.TopLevelWindows().size() % 8) * 24;
    // Only x and width are tested: a default x replaces y as well, and a default width replaces
    // height as well, whatever the caller passed for them.
    const bool defaultPlace = x == CW_USEDEFAULT, defaultSize = width == CW_USEDEFAULT;
    const int left = defaultPlace ? cascade : x;
    const int top = defaultPlace ? cascade : y;
    const int cx = defaultSize ? windows.ScreenWidth() * 3 / 4 : width;
    const int cy = defaultSize ? windows.ScreenHeight() * 3 / 4 : height;
    return Box{left, top, left + cx, top + cy};
}

// Sends WM_DESTROY to a window first and then down through its children, while the whole tree
// still exists. FreeTree does the freeing afterwards in a second walk, so a parent handling
// WM_DESTROY can still reach its children.
static void SendDestroyMessages(HWND handle) {
    Window* window = LookupWindow(handle);
    if (window == nullptr) return;
    window->destroying = true;
    SendToWindow(*window, WM_DESTROY, 0, 0);
    // The window procedure may have freed the window while it handled the message, so the old
    // pointer can't be used and the handle is looked up again. The same pattern follows the sends
    // throughout creation and destruction.
    window = LookupWindow(handle);
    if (window == nullptr) return;
    // The walk goes over a copy, because handlers run during it and may create or destroy
    // children, which would invalidate iterators into the window's own list.
    const std::vector<HWND> children = window->children;
    for (HWND child : children) SendDestroyMessages(child);
}

// Frees a window and everything below it, children before their parent, so WM_NCDESTROY reaches
// the deepest windows first. It sends no WM_DESTROY; callers that owe the window one run
// SendDestroyMessages beforehand.
static void FreeTree(HWND handle) {
    Window* window = LookupWindow(handle);
    if (window == nullptr) return;
    const std::vector<HWND> children = window->children;
    for (HWND child : children) FreeTree(child);
    window = LookupWindow(handle);
    if (window == nullptr) return;
    SendToWindow(*window, WM_NCDESTROY, 0, 0);
    window = LookupWindow(handle);
    if (window == nullptr) return;
    // Whatever still refers to the handle is cleared before the window goes: queued messages, its
    // menus and the activation state. FreeWindow has to come last, since the steps before it still
    // read the window.
    if (Task* task = System::Current().scheduler().Find(window->task)) task->Queue().DropMessagesFor(handle);
    DestroyMenusOf(*window);
    Activation().Forget(handle);
    Windows().FreeWindow(*window);
}

// Builds the window hidden and in its normal state, offers it to the CBT hook, then sends
// WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, notifies the parent and at last shows it. Any of
// these calls may destroy the window, so it is looked up after each one, and the result is 0 if it
// has gone.
static HWND CreateWindowInternal(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, INT x, INT y, INT width,
                                 INT height, HWND parentHandle, HMENU menu, HINSTANCE instance, void* param) {
    WindowManager& windows = Windows();
    WindowClass* windowClass = windows.FindClass(ClassNameText(className), ModuleOf(instance));
    if (windowClass == nullptr) return 0;
    HWND parent = windows.DesktopHandle();
    HWND owner = 0;
    // For a child the handle given is its parent and must exist. For any other window it names an
    // owner, may be 0, and the parent is the desktop.
    if (style & WS_CHILD) {
        Window* parentWindow = LookupWindow(parentHandle);
        if (parentWindow == nullptr) return 0;
        parent = parentHandle;
    } else if (parentHandle != 0) {
        Window* ownerWindow = LookupWindow(parentHandle);
        if (ownerWindow == nullptr) return 0;
        // A child can't be an owner, so its top-level window takes that part: a dialog created
        // with a button's handle is owned by the window the button stands in.
        owner = windows.TopLevelOf(*ownerWindow)->handle;
    }
    Window* window = windows.AllocateWindow(*windowClass, parent, owner, CurrentTaskHandle());
    if (window == nullptr) return 0;
    // The handle is kept apart from the pointer because it alone stays usable across the messages
    // below.
    const HWND handle = window->handle;
    const bool topLevel = !(style & WS_CHILD);
    // The show and size states are left out until creation has succeeded; the ShowWindow calls at
    // the end bring them in. The window procedure still sees the full style asked for, through the
    // CREATESTRUCT.
    window->style = style & ~static_cast<DWORD>(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    window->exStyle = exStyle;
    // The window's rectangle is 16-bit: where its far edges lie past the
    // plane's end it holds their 16-bit sums, as on the original system.
    const Box place = topLevel ? DefaultPlacement(x, y, width, height) : Box{x, y, x + width, y + height};
    window->rect = place.WrappedRect();
    // A new window has not been minimised or maximised yet, so the place it would be restored to
    // is the place it has now.
    window->restoreRect = window->rect;
    window->instance = instance;
    // A top-level window without a menu of its own gets its class's menu.
    if (topLevel) window->menu = menu != 0 ? menu : LoadMenuForClass(instance, windowClass->menuName);
    else window->id = static_cast<WORD>(menu);
    // The visible regions and client rectangles kept in each window hold only while the tree's
    // change count stands, so the count must move once the new window has its rectangle and style.
    windows.NoteTreeChange();
    StackingOrder(windows).Place(*window, (exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);

    // The record lies in low memory because its address travels in lParam. The hook, WM_NCCREATE
    // and WM_CREATE are all handed this one record.
    LowRecord<CREATESTRUCT> create;
    create->lpCreateParams = param;
    create->hInstance = instance;
    create->hMenu = menu;
    create->hwndParent = topLevel ? owner : parent;
    // Either the size asked for or the default, both within 16 bits.
    create->cx = static_cast<INT>(place.Width());
    create->cy = static_cast<INT>(place.Height());
    // The position is taken from the stored rectangle, so a default place shows up here as real
    // coordinates and not as CW_USEDEFAULT.
    create->x = window->rect.left;
    create->y = window->rect.top;
    create->style = static_cast<LONG>(style);
    create->lpszName = title;
    create->lpszClass = className;
    create->dwExStyle = exStyle;
    {
        LowRecord<CBT_CREATEWND> hook;
        hook->lpcs = create.get();
        hook->hwndInsertAfter = HWND_TOP;
        // A nonzero answer from the hook forbids the window. It has had no WM_NCCREATE or
        // WM_CREATE at this point, so it is freed without WM_DESTROY.
        if (CallCbtHook(HCBT_CREATEWND, handle, LPARAM_FROM_PTR(hook.get())) != 0) {
            FreeTree(handle);
            return 0;
        }
    }
    if (LookupWindow(handle) == nullptr) return 0;
    // Zero from WM_NCCREATE refuses the window, which is again freed without WM_DESTROY, as
    // WM_CREATE was never sent.
    if (SendToWindow(handle, WM_NCCREATE, 0, LPARAM_FROM_PTR(create.get())) == 0) {
        FreeTree(handle);
        return 0;
    }
    if (LookupWindow(handle) == nullptr) return 0;
    // Here -1 means failure, while 0 lets creation go on, the reverse of WM_NCCREATE. The window
    // has now handled WM_CREATE and may have made children, so it goes through the full
    // destruction with WM_DESTROY.
    if (SendToWindow(handle, WM_CREATE, 0, LPARAM_FROM_PTR(create.get())) == -1) {
        DestroyWindow(handle);
        return 0;
    }
    // The window may have been destroyed by its own creation.
    window = LookupWindow(handle);
    // A window can still be found while its destruction is under way, so the flag is tested as
    // well as the lookup.
    if (window == nullptr || window->destroying) return 0;
    const RECT client = windows.ClientRect(*window);
    SendToWindow(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if ((window = LookupWindow(handle)) == nullptr) return 0;
    // WM_MOVE gives the client area's origin in its parent's client
    // coordinates, each in a 16-bit word of lParam.
    const RECT clientOnScreen = windows.ClientRectOnScreen(*window);
    const POINT parentOrigin = topLevel ? POINT{0, 0} : windows.ClientOrigin(*LookupWindow(parent));
    SendToWindow(handle, WM_MOVE, 0,
                 MAKELPARAM(clientOnScreen.left - parentOrigin.x, clientOnScreen.top - parentOrigin.y));
    if ((window = LookupWindow(handle)) == nullptr) return 0;
    // The parent hears of a new child only after the child has had its own creation messages, and
    // the child's id goes in the high word of lParam beside the handle.
    if (!topLevel && !(exStyle & WS_EX_NOPARENTNOTIFY))
        SendToWindow(parent, WM_PARENTNOTIFY, WM_CREATE, MAKELPARAM(handle, window->id));
    if ((window = LookupWindow(handle)) == nullptr) return 0;
    if (style & WS_VISIBLE) {
        // Minimised wins when both state bits are set. A plain child is shown with SW_SHOWNA, so
        // that it appears without being activated.
        if (style & WS_MINIMIZE) ShowWindow(handle, SW_SHOWMINIMIZED);
        else if (style & WS_MAXIMIZE) ShowWindow(handle, SW_SHOWMAXIMIZED);
        else ShowWindow(handle, topLevel ? SW_SHOW : SW_SHOWNA);
    }
    return LookupWindow(handle) != nullptr ? handle : 0;
}

// Destroys the windows this one owns, hides it, notifies its parent, sends WM_DESTROY down the
// tree and then frees the tree. False means that nothing was begun: no such window, the desktop,
// one already being destroyed, or a hook's refusal. Once begun it returns true, even if a handler
// frees the window part way.
static bool DestroyWindowInternal(HWND handle) {
    WindowManager& windows = Windows();
    Window* window = LookupWindow(handle);
    // The flag stops re-entry: a procedure that calls DestroyWindow on the same window from its
    // WM_DESTROY handler gets false, and the outer call carries on.
    if (window == nullptr || handle == windows.DesktopHandle() || window->destroying) return false;
    if (CallCbtHook(HCBT_DESTROYWND, handle, 0) != 0) return false;
    if ((window = LookupWindow(handle)) == nullptr || window->destroying) return false;
    window->destroying = true;
    // The owned windows are listed first and destroyed afterwards, since each destruction changes
    // the list of top-level windows being searched.
    std::vector<HWND> owned;
    for (HWND top : windows.TopLevelWindows()) {
        if (LookupWindow(top)->owner == handle) owned.push_back(top);
    }
    for (HWND ownedWindow : owned) DestroyWindowInternal(ownedWindow);
    if ((window = LookupWindow(handle)) == nullptr) return true;
    // This has to be noted before the window is hidden and freed, because FreeTree makes the
    // activation state forget the handle.
    const bool wasActive = Activation().active == handle;
    if (window->IsVisibleFlag())
        ApplyWindowPos(*window, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if ((window = LookupWindow(handle)) == nullptr) return true;
    if (window->IsChild() && !(window->exStyle & WS_EX_NOPARENTNOTIFY))
        SendToWindow(window->parent, WM_PARENTNOTIFY, WM_DESTROY, MAKELPARAM(handle, window->id));
    SendDestroyMessages(handle);
    FreeTree(handle);
    // Another window is chosen only if this one was active and nothing has been activated in the
    // meantime, so a choice made by a handler stands.
    if (wasActive && Activation().active == 0) ActivateNextWindow(nullptr);
    System::Current().scheduler().NoteActivity();
    return true;
}

// A low copy of a text, for messages that carry it in lParam.
class LowText {
public:
    explicit LowText(std::size_t capacity) : size_(capacity + 1), text_(static_cast<char*>(AllocateLowMemory(size_))) {}
    ~LowText() { FreeLowMemory(text_, size_); }
    LowText(const LowText&) = delete;
    LowText& operator=(const LowText&) = delete;
    char* get() { return text_; }
    LPARAM param() { return LPARAM_FROM_PTR(text_); }

private:
    // Must stay declared before text_: members are initialised in the order of declaration, and
    // the allocation uses this size. It includes one byte for the terminator, and the destructor
    // passes the same size back.
    std::size_t size_;
    char* text_;
};

}  // namespace win16

using namespace win16;

WIN16API ATOM RegisterClass(const WNDCLASS* lpwc) {
    if (lpwc == nullptr) return 0;
    return Windows().RegisterClass(*lpwc, ModuleOf(lpwc->hInstance), false);
}

WIN16API BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hinst) {
    return Windows().UnregisterClass(ClassNameText(lpszClassName), ModuleOf(hinst)) ? TRUE : FALSE;
}

WIN16API BOOL GetClassInfo(HINSTANCE hinst, LPCSTR lpszClassName, LPWNDCLASS lpwc) {
    WindowClass* c = Windows().FindClass(ClassNameText(lpszClassName), ModuleOf(hinst));
    if (c == nullptr || lpwc == nullptr) return FALSE;
    *lpwc = WNDCLASS{c->style, c->procedure, c->classExtraBytes, c->windowExtraBytes, c->instance,
                     c->icon, c->cursor, c->background, nullptr, lpszClassName};
    return TRUE;
}

WIN16API INT GetClassName(HWND hwnd, LPSTR lpszClassName, INT cchClassName) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || lpszClassName == nullptr || cchClassName <= 0) return 0;
    // The capacity counts the terminator: with room for 5, "Button" is cut to "Butt" and the
    // result is 4.
    lstrcpyn(lpszClassName, window->windowClass->name.c_str(), cchClassName);
    return lstrlen(lpszClassName);
}

WIN16API HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, INT x, INT y,
                             INT nWidth, INT nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, void* lpvParam) {
    return CreateWindowInternal(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hwndParent,
                                hmenu, hinst, lpvParam);
}

WIN16API HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, INT x, INT y, INT nWidth,
                           INT nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, void* lpvParam) {
    return CreateWindowInternal(0, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hwndParent, hmenu,
                                hinst, lpvParam);
}

WIN16API BOOL DestroyWindow(HWND hwnd) { return DestroyWindowInternal(hwnd) ? TRUE : FALSE; }

WIN16API BOOL IsWindow(HWND hwnd) { return LookupWindow(hwnd) != nullptr ? TRUE : FALSE; }

// Climbs from hwnd through its parents, so a grandchild counts too, while a window is not its own
// child. The climb ends at the first window without WS_CHILD, so neither ownership nor the desktop
// makes a top-level window a child.
WIN16API BOOL IsChild(HWND hwndParent, HWND hwnd) {
    WindowManager& windows = Windows();
    Window* window = LookupWindow(hwnd);
    while (window != nullptr && window->IsChild()) {
        if (window->parent == hwndParent) return TRUE;
        window = windows.Find(window->parent);
    }
    return FALSE;
}

WIN16API HWND GetParent(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || hwnd == Windows().DesktopHandle()) return 0;
    // A top-level window answers with its owner, or 0 if it has none, and not with the desktop,
    // which is its parent in the tree.
    return window->IsChild() ? window->parent : window->owner;
}

// Moves a child to another parent and returns the former one, or 0 if the move is refused. The
// rectangle is relative to the parent's client area and is left alone, so a child at (10, 10)
// stands at (10, 10) in its new parent.
WIN16API HWND SetParent(HWND hwndChild, HWND hwndNewParent) {
    WindowManager& windows = Windows();
    Window* child = LookupWindow(hwndChild);
    Window* parent = hwndNewParent == 0 ? &windows.Desktop() : LookupWindow(hwndNewParent);
    if (child == nullptr || parent == nullptr || child == parent || hwndChild == windows.DesktopHandle()) return 0;
    // Walks up from the new parent: if the child is met on the way, the move would make it its own
    // ancestor and cut the tree into a loop, so it is refused.
    for (Window* p = parent; p != nullptr; p = windows.Find(p->parent)) {
        if (p == child) return 0;
    }
    const HWND previous = child->parent;
    const bool visible = windows.IsReallyVisible(*child);
    // The old place must be invalidated before the move, while the child's screen rectangle still
    // follows from its old parent.
    if (visible) InvalidateScreenRect(windows.WindowRectOnScreen(*child));
    std::erase(windows.Find(previous)->children, hwndChild);
    child->parent = parent->handle;
    parent->children.insert(parent->children.begin(), hwndChild);
    windows.NoteTreeChange();
    StackingOrder(windows).Place(*child, HWND_TOP);
    // Visibility is asked again because it depends on the new parents: a child moved into a hidden
    // window has nothing to paint.
    if (windows.IsReallyVisible(*child)) InvalidateScreenRect(windows.WindowRectOnScreen(*child));
    return previous;
}

WIN16API HWND GetDesktopWindow(void) { return Windows().DesktopHandle(); }

WIN16API HWND GetWindow(HWND hwnd, UINT fuRel) {
    WindowManager& windows = Windows();
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return 0;
    // Children are kept front to back, so the first is the topmost. For the same reason
    // GW_HWNDNEXT below means the window behind and GW_HWNDPREV the one in front.
    if (fuRel == GW_CHILD) return window->children.empty() ? 0 : window->children.front();
    if (fuRel == GW_OWNER) return window->owner;
    Window* parent = windows.Find(window->parent);
    if (parent == nullptr) return 0;
    const std::vector<HWND>& siblings = parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (fuRel) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return at + 1 < siblings.end() ? *(at + 1) : 0;
    case GW_HWNDPREV: return at > siblings.begin() ? *(at - 1) : 0;
    default: return 0;
    }
}

WIN16API HWND GetTopWindow(HWND hwnd) {
    Window* window = hwnd == 0 ? &Windows().Desktop() : LookupWindow(hwnd);
    return window == nullptr || window->children.empty() ? 0 : window->children.front();
}

WIN16API HWND GetNextWindow(HWND hwnd, UINT uFlag) { return GetWindow(hwnd, uFlag); }

WIN16API HTASK GetWindowTask(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    return window == nullptr ? 0 : window->task;
}

// The text is sent as WM_SETTEXT and not written to the title here, so the window's own procedure
// decides what to do with it. A null pointer is sent as an empty text.
WIN16API void SetWindowText(HWND hwnd, LPCSTR lpsz) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return;
    const std::string text = lpsz == nullptr ? "" : lpsz;
    LowText copy(text.size());
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    SendToWindow(*window, WM_SETTEXT, 0, copy.param());
}

WIN16API INT GetWindowText(HWND hwnd, LPSTR lpsz, INT cbMax) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || lpsz == nullptr || cbMax <= 0) return 0;
    // The procedure writes into a low buffer and not into the caller's memory. The result is then
    // cut to cbMax - 1 characters and terminated here: with cbMax 10, at most 9 characters are
    // copied.
    LowText buffer(static_cast<std::size_t>(cbMax));
    const LRESULT copied = SendToWindow(*window, WM_GETTEXT, static_cast<WPARAM>(cbMax), buffer.param());
    const std::size_t length = std::min<std::size_t>(std::strlen(buffer.get()), static_cast<std::size_t>(cbMax - 1));
    std::memcpy(lpsz, buffer.get(), length);
    lpsz[length] = '\0';
    // The count reported is the smaller of what the procedure claims and what was really copied,
    // so it can't run past the text in lpsz.
    return static_cast<INT>(std::min<LRESULT>(copied, static_cast<LRESULT>(length)));
}

WIN16API INT GetWindowTextLength(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    return window == nullptr ? 0 : static_cast<INT>(SendToWindow(*window, WM_GETTEXTLENGTH, 0, 0));
}

// Tells whether `size` bytes from `offset` lie wholly inside the window's extra bytes. With 4
// extra bytes, a word at offset 2 fits (2 + 2 = 4) but one at offset 3 does not. The sign is
// tested first, because a negative offset would turn into a huge unsigned one.
static bool ExtraRange(const Window& window, INT offset, std::size_t size) {
    return offset >= 0 && static_cast<std::size_t>(offset) + size <= window.extra.size();
}

WIN16API WORD GetWindowWord(HWND hwnd, INT nOffset) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return 0;
    switch (nOffset) {
    case GWW_ID: return window->id;
    case GWW_HINSTANCE: return window->instance;
    case GWW_HWNDPARENT: return window->IsChild() ? window->parent : window->owner;
    default: break;
    }
    if (!ExtraRange(*window, nOffset, 2)) return 0;
    WORD value;
    // Copied bytewise because the offset may be odd, where reading through a WORD pointer would be
    // misaligned.
    std::memcpy(&value, window->extra.data() + nOffset, 2);
    return value;
}

WIN16API WORD SetWindowWord(HWND hwnd, INT nOffset, WORD nVal) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return 0;
    WORD previous = 0;
    if (nOffset == GWW_ID) {
        previous = window->id;
        window->id = nVal;
        return previous;
    }
    if (nOffset == GWW_HINSTANCE) {
        previous = window->instance;
        window->instance = nVal;
        return previous;
    }
    // Only the id and the instance can be set by name. Other negative offsets, GWW_HWNDPARENT
    // among them, fail the range check and change nothing.
    if (!ExtraRange(*window, nOffset, 2)) return 0;
    std::memcpy(&previous, window->extra.data() + nOffset, 2);
    std::memcpy(window->extra.data() + nOffset, &nVal, 2);
    return previous;
}

WIN16API LONG GetWindowLong(HWND hwnd, INT nOffset) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return 0;
    if (nOffset == GWL_STYLE) return static_cast<LONG>(window->style);
    if (nOffset == GWL_EXSTYLE) return static_cast<LONG>(window->exStyle);
    if (!ExtraRange(*window, nOffset, 4)) return 0;
    LONG value;
    std::memcpy(&value, window->extra.data() + nOffset, 4);
    return value;
}

WIN16API LONG SetWindowLong(HWND hwnd, INT nOffset, LONG nVal) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return 0;
    LONG previous = 0;
    if (nOffset == GWL_STYLE || nOffset == GWL_EXSTYLE) {
        DWORD& field = nOffset == GWL_STYLE ? window->style : window->exStyle;
        previous = static_cast<LONG>(field);
        field = static_cast<DWORD>(nVal);
        // Either style field may alter what shows, WS_VISIBLE for one, so the kept regions must
        // not be handed out again on the old count.
        Windows().NoteTreeChange();
        return previous;
    }
    if (!ExtraRange(*window, nOffset, 4)) return 0;
    std::memcpy(&previous, window->extra.data() + nOffset, 4);
    std::memcpy(window->extra.data() + nOffset, &nVal, 4);
    return previous;
}

WIN16API WINDOWPROC GetWindowProc(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    return window == nullptr ? nullptr : window->procedure;
}

// Returns the former procedure so that the caller can pass messages on to it and put it back
// later. A null procedure is refused and the present one stays.
WIN16API WINDOWPROC SubclassWindowProc(HWND hwnd, WINDOWPROC lpfnNew) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || lpfnNew == nullptr) return nullptr;
    WINDOWPROC previous = window->procedure;
    window->procedure = lpfnNew;
    return previous;
}

WIN16API void GetWindowRect(HWND hwnd, LPRECT lprc) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || lprc == nullptr) return;
    *lprc = Windows().WindowRectOnScreen(*window);
}

WIN16API void GetClientRect(HWND hwnd, LPRECT lprc) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || lprc == nullptr) return;
    *lprc = Windows().ClientRect(*window);
}

WIN16API void ClientToScreen(HWND hwnd, LPPOINT lppt) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || lppt == nullptr) return;
    const POINT origin = Windows().ClientOrigin(*window);
    lppt->x = static_cast<INT>(lppt->x + origin.x);
    lppt->y = static_cast<INT>(lppt->y + origin.y);
}

WIN16API void ScreenToClient(HWND hwnd, LPPOINT lppt) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || lppt == nullptr) return;
    const POINT origin = Windows().ClientOrigin(*window);
    lppt->x = static_cast<INT>(lppt->x - origin.x);
    lppt->y = static_cast<INT>(lppt->y - origin.y);
}

WIN16API void MapWindowPoints(HWND hwndFrom, HWND hwndTo, LPPOINT lppt, UINT cpt) {
    if (lppt == nullptr) return;
    // Each point goes by way of the screen, and a handle of 0 stands for the screen itself. From a
    // client origin of (100, 50) to one of (80, 40), the point (5, 5) becomes (105, 55) and then
    // (25, 15).
    for (UINT i = 0; i < cpt; ++i) {
        if (hwndFrom != 0) ClientToScreen(hwndFrom, &lppt[i]);
        if (hwndTo != 0) ScreenToClient(hwndTo, &lppt[i]);
    }
}

WIN16API HWND WindowFromPoint(POINT pt) { return Windows().WindowAtPoint(pt).handle; }

WIN16API HWND ChildWindowFromPoint(HWND hwndParent, POINT pt) {
    WindowManager& windows = Windows();
    Window* parent = LookupWindow(hwndParent);
    if (parent == nullptr) return 0;
    POINT screen = pt;
    ClientToScreen(hwndParent, &screen);
    // The test is against the whole window and not just its client area, so a point on the frame
    // that no child covers gives the parent itself, while a point outside gives 0.
    if (!PointInRect(windows.WindowRectOnScreen(*parent), screen)) return 0;
    // Only direct children are tried, front to back, and the first whose rectangle holds the point
    // wins. Hidden and disabled ones are not passed over.
    for (HWND handle : parent->children) {
        Window* child = windows.Find(handle);
        if (PointInRect(windows.WindowRectOnScreen(*child), screen)) return handle;
    }
    return hwndParent;
}

WIN16API HWND FindWindow(LPCSTR lpszClassName, LPCSTR lpszTitle) {
    WindowManager& windows = Windows();
    // The search runs in the list's order and returns the first match. A null class name or title
    // matches any window, and both comparisons ignore case.
    for (HWND handle : windows.TopLevelWindows()) {
        Window* window = windows.Find(handle);
        if (lpszClassName != nullptr && !EqualIgnoringCase(window->windowClass->name, ClassNameText(lpszClassName))) continue;
        if (lpszTitle != nullptr && !EqualIgnoringCase(window->title, lpszTitle)) continue;
        return handle;
    }
    return 0;
}

static BOOL EnumerateList(const std::vector<HWND>& handles, ENUMWINDOWSPROC callback, LPARAM lParam) {
    if (callback == nullptr) return FALSE;
    for (HWND handle : handles) {
        // An earlier callback may have destroyed a window further on in the list, so each handle
        // is checked just before its turn. A callback that returns zero ends the walk, yet the
        // result is still TRUE.
        if (LookupWindow(handle) == nullptr) continue;
        if (!callback(handle, lParam)) break;
    }
    return TRUE;
}

WIN16API BOOL EnumWindows(ENUMWINDOWSPROC lpEnumFunc, LPARAM lParam) {
    return EnumerateList(Windows().TopLevelWindows(), lpEnumFunc, lParam);
}

// Lists each child directly before its own descendants: with children A and B, where A holds C,
// the order is A, C, B.
static void CollectDescendants(const Window& window, std::vector<HWND>& out) {
    for (HWND handle : window.children) {
        out.push_back(handle);
        CollectDescendants(*LookupWindow(handle), out);
    }
}

WIN16API BOOL EnumChildWindows(HWND hwndParent, ENUMWINDOWSPROC lpEnumFunc, LPARAM lParam) {
    Window* parent = LookupWindow(hwndParent);
    if (parent == nullptr) return FALSE;
    // The handles are gathered before the first callback runs, so callbacks can change the tree
    // without disturbing the walk.
    std::vector<HWND> handles;
    CollectDescendants(*parent, handles);
    return EnumerateList(handles, lpEnumFunc, lParam);
}

WIN16API BOOL EnumTaskWindows(HTASK htask, ENUMWINDOWSPROC lpEnumFunc, LPARAM lParam) {
    std::vector<HWND> handles;
    for (HWND handle : Windows().TopLevelWindows()) {
        if (LookupWindow(handle)->task == htask) handles.push_back(handle);
    }
    return EnumerateList(handles, lpEnumFunc, lParam);
}

namespace win16 {

void DestroyWindowsOfTask(HTASK task) {
    WindowManager& windows = Windows();
    // Works on a copy, as destroying a window changes the list and may take owned windows with it.
    // The lookup then skips those that have already gone.
    for (HWND handle : std::vector<HWND>(windows.TopLevelWindows())) {
        Window* window = LookupWindow(handle);
        if (window != nullptr && window->task == task) DestroyWindowInternal(handle);
    }
    // Children a task made inside other tasks' windows go as well.
    for (HWND handle : windows.AllWindows()) {
        Window* window = LookupWindow(handle);
        if (window != nullptr && window->task == task && handle != windows.DesktopHandle()) DestroyWindowInternal(handle);
    }
}

}  // namespace win16
