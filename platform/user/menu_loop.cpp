// The modal menu loop: it runs on the window's task while a menu is open and
// takes the mouse (capture) and the keyboard; other tasks run meanwhile. Level 0 is the menu bar, with the system-menu box standing
// left of its first item; each open pop-up adds a level, shown in a topmost
// window of the menu class. The chosen command is posted to the window once
// every menu is closed: WM_COMMAND for the bar's items, WM_SYSCOMMAND for
// the system menu's.
#include <algorithm>
#include <cctype>

#include "gdi/box.h"
#include "kernel/scheduler.h"
#include "user/menu.h"
#include "user/metrics.h"
#include "user/modal_loop.h"
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

// The bar position of the system-menu box.
constexpr int kSystemBox = -1;
constexpr int kNoPosition = -2;

// The corner a pop-up asks to open at, before it is kept on the screen.
struct Corner {
    int x = 0, y = 0;
};

struct Hit {
    std::size_t level;
    int item;  // a bar position on level 0; -1 on a pop-up's border
};

class MenuLoop {
public:
    explicit MenuLoop(Window& owner) : owner_(owner.handle) {}

    bool Start(WPARAM command, LPARAM lParam);
    void Run();
    void Finish();

private:
    OpenMenus& Open() { return *Menus().open; }
    Window* Owner() { return LookupWindow(owner_); }
    MenuLevel& Level(std::size_t index) { return Open().levels[index]; }
    std::size_t Depth() { return Open().levels.size(); }
    const Menu* MenuAt(std::size_t level) { return Menus().table.Find(Level(level).menu); }
    const MenuItem* ItemAt(std::size_t level, int item);

    bool HasBar();
    bool HasSystemBox();
    int BarPosition();
    int BarCount();
    std::vector<int> BarPositions();
    void SelectBar(int position);
    bool OpenBarPopup(bool selectFirst);
    void OpenSubPopup(std::size_t level, bool selectFirst);
    void ShowPopup(HMENU menu, int index, bool system, Corner at, int avoidLeft, bool selectFirst);
    void CloseAbove(std::size_t keep);
    void SelectItem(std::size_t level, int item);
    void MoveInPopup(int step);
    void MoveOnBar(int step);
    std::optional<Hit> HitTest(POINT point);
    void Choose(std::size_t level, int item);
    bool Mnemonic(char letter);

    void OnMouseMove(POINT point);
    void OnButtonDown(POINT point, DWORD time);
    void OnButtonUp(POINT point);
    bool OnKey(WORD key);
    static bool IsMenuKey(const MSG& message);

    HWND owner_;
    bool running_ = true;
    bool openedByMouse_ = false;
    DWORD openTime_ = 0;
    std::optional<std::pair<UINT, WORD>> chosen_;  // message and command
};

const MenuItem* MenuLoop::ItemAt(std::size_t level, int item) {
    const Menu* menu = MenuAt(level);
    if (menu == nullptr || item < 0 || static_cast<std::size_t>(item) >= menu->items.size()) return nullptr;
    return &menu->items[static_cast<std::size_t>(item)];
}

bool MenuLoop::HasBar() {
    Window* owner = Owner();
    return owner != nullptr && owner->menu != 0 && !owner->IsMinimized() && MenuAt(0) != nullptr &&
           !MenuAt(0)->items.empty();
}

bool MenuLoop::HasSystemBox() {
    Window* owner = Owner();
    return owner != nullptr && (owner->style & WS_SYSMENU) != 0;
}

int MenuLoop::BarPosition() { return Open().systemMenu ? kSystemBox : Level(0).selected; }

std::vector<int> MenuLoop::BarPositions() {
    std::vector<int> positions;
    if (HasSystemBox()) positions.push_back(kSystemBox);
    if (HasBar())
        for (int index = 0; index < static_cast<int>(MenuAt(0)->items.size()); ++index) positions.push_back(index);
    return positions;
}

void MenuLoop::SelectBar(int position) {
    CloseAbove(1);
    Open().systemMenu = position == kSystemBox;
    Level(0).selected = position >= 0 ? position : -1;
    if (Window* owner = Owner()) owner->paint.MarkWholeFrame();
    if (const MenuItem* item = ItemAt(0, position)) {
        const WPARAM id = item->IsPopup() ? item->popup : item->id;
        SendToWindow(owner_, WM_MENUSELECT, id, MAKELPARAM(item->flags | MF_HILITE, Level(0).menu));
    }
}

bool MenuLoop::OpenBarPopup(bool selectFirst) {
    Window* owner = Owner();
    if (owner == nullptr) return false;
    WindowManager& windows = Windows();
    if (Open().systemMenu) {
        const HMENU menu = SystemMenuOf(*owner);
        UpdateSystemMenu(*owner, menu);
        const FrameLayout layout = windows.LayoutOnScreen(*owner);
        const RECT window = windows.WindowRectOnScreen(*owner);
        // The line below the caption is a 16-bit screen coordinate, as the
        // caption's own edges are.
        const Corner at = owner->IsMinimized()
                              ? Corner{window.left, window.top}
                              : Corner{layout.sysMenuBox.left, static_cast<INT>(layout.caption.bottom + 1)};
        ShowPopup(menu, 0, true, at, owner->IsMinimized() ? window.top : kNoPosition, selectFirst);
        return true;
    }
    const int position = Level(0).selected;
    const MenuItem* item = ItemAt(0, position);
    if (item == nullptr || !item->IsPopup() || item->IsGrayed()) return false;
    const RECT rect = Level(0).rects[static_cast<std::size_t>(position)];
    ShowPopup(item->popup, position, false, Corner{rect.left, rect.bottom}, kNoPosition, selectFirst);
    return true;
}

void MenuLoop::OpenSubPopup(std::size_t level, bool selectFirst) {
    const int index = Level(level).selected;
    const MenuItem* item = ItemAt(level, index);
    if (item == nullptr || !item->IsPopup() || item->IsGrayed()) return;
    CloseAbove(level + 1);
    const RECT parent = Windows().WindowRectOnScreen(*LookupWindow(Level(level).popupWindow));
    const RECT rect = Level(level).rects[static_cast<std::size_t>(index)];
    ShowPopup(item->popup, index, false, Corner{parent.right, rect.top - 1}, parent.left, selectFirst);
}

// Shows `menu` with its top left corner at `at`, kept on the screen: a
// pop-up that would leave it on the right opens left of `avoidLeft` (its
// parent pop-up) when there is one; a system menu of an icon opens above it.
void MenuLoop::ShowPopup(HMENU menu, int index, bool system, Corner at, int avoidLeft, bool selectFirst) {
    // The item's position travels in lParam's low word.
    SendToWindow(owner_, WM_INITMENUPOPUP, menu, MAKELPARAM(index, system ? 1 : 0));
    const Menu* shown = Menus().table.Find(menu);
    Window* owner = Owner();
    if (shown == nullptr || owner == nullptr || !EnsureMenuClass()) return;
    const PopupLayout layout = LayoutPopup(*shown);
    WindowManager& windows = Windows();
    const int width = layout.size.cx, height = layout.size.cy;
    int x = at.x, y = at.y;
    // An icon's system menu opens above it, or below its title where there
    // is no room above.
    if (system && owner->IsMinimized()) {
        y = at.y - height;
        if (y < 0) y = IconTitleArea(*owner).bottom;
    }
    if (x + width > windows.ScreenWidth()) x = avoidLeft != kNoPosition && !system ? avoidLeft - width : windows.ScreenWidth() - width;
    if (y + height > windows.ScreenHeight()) y = windows.ScreenHeight() - height;
    x = std::max(x, 0);
    y = std::max(y, 0);
    // Kept on the screen, the pop-up's place is well within 16 bits.
    const RECT place = Box{x, y, x + width, y + height}.ToRect();
    const HWND popup = CreateWindowEx(WS_EX_TOPMOST, kMenuClassName, "", WS_POPUP | WS_BORDER, place.left, place.top,
                                      layout.size.cx, layout.size.cy, owner_, 0, 0, nullptr);
    if (popup == 0) return;
    MenuLevel level;
    level.menu = menu;
    level.popupWindow = popup;
    for (const RECT& r : layout.rects) level.rects.push_back(Box::FromRect(r).Translated(x, y).ToRect());
    Open().levels.push_back(std::move(level));
    if (selectFirst) MoveInPopup(1);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
}

void MenuLoop::CloseAbove(std::size_t keep) {
    while (Depth() > keep) {
        const HWND popup = Open().levels.back().popupWindow;
        Open().levels.pop_back();
        DestroyWindow(popup);
    }
}

void MenuLoop::SelectItem(std::size_t level, int item) {
    MenuLevel& shown = Level(level);
    if (shown.selected == item) return;
    shown.selected = item;
    InvalidateRect(shown.popupWindow, nullptr, TRUE);
    if (const MenuItem* entry = ItemAt(level, item)) {
        const WPARAM id = entry->IsPopup() ? entry->popup : entry->id;
        SendToWindow(owner_, WM_MENUSELECT, id, MAKELPARAM(entry->flags | MF_HILITE, shown.menu));
    }
}

// Moves the highlight of the deepest pop-up to the next item in `step`'s
// direction that is not a separator, round the end.
void MenuLoop::MoveInPopup(int step) {
    const std::size_t level = Depth() - 1;
    const Menu* menu = MenuAt(level);
    if (menu == nullptr || menu->items.empty()) return;
    const int count = static_cast<int>(menu->items.size());
    int index = Level(level).selected;
    if (index < 0) index = step > 0 ? -1 : count;
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        if (!menu->items[static_cast<std::size_t>(index)].IsSeparator()) {
            SelectItem(level, index);
            return;
        }
    }
}

void MenuLoop::MoveOnBar(int step) {
    const std::vector<int> positions = BarPositions();
    if (positions.empty()) return;
    const bool popupWasOpen = Depth() > 1;
    auto at = std::find(positions.begin(), positions.end(), BarPosition());
    int index = at == positions.end() ? 0 : static_cast<int>(at - positions.begin());
    const int count = static_cast<int>(positions.size());
    index = (index + step + count) % count;
    SelectBar(positions[static_cast<std::size_t>(index)]);
    if (popupWasOpen) OpenBarPopup(true);
}

std::optional<Hit> MenuLoop::HitTest(POINT point) {
    WindowManager& windows = Windows();
    for (std::size_t level = Depth() - 1; level >= 1; --level) {
        Window* popup = LookupWindow(Level(level).popupWindow);
        if (popup == nullptr || !PointInRect(windows.WindowRectOnScreen(*popup), point)) continue;
        const std::vector<RECT>& rects = Level(level).rects;
        for (std::size_t index = 0; index < rects.size(); ++index)
            if (PointInRect(rects[index], point)) return Hit{level, static_cast<int>(index)};
        return Hit{level, -1};
    }
    Window* owner = Owner();
    if (owner == nullptr) return std::nullopt;
    if (HasBar()) {
        const std::vector<RECT>& rects = Level(0).rects;
        for (std::size_t index = 0; index < rects.size(); ++index)
            if (PointInRect(rects[index], point)) return Hit{0, static_cast<int>(index)};
    }
    if (HasSystemBox()) {
        const RECT box = owner->IsMinimized() ? windows.WindowRectOnScreen(*owner) : windows.LayoutOnScreen(*owner).sysMenuBox;
        if (PointInRect(box, point)) return Hit{0, kSystemBox};
    }
    return std::nullopt;
}

void MenuLoop::Choose(std::size_t level, int item) {
    const MenuItem* entry = ItemAt(level, item);
    if (entry == nullptr || entry->IsPopup() || entry->IsSeparator() || entry->IsGrayed()) return;
    const bool system = Open().systemMenu && level >= 1;
    chosen_ = std::make_pair(static_cast<UINT>(system ? WM_SYSCOMMAND : WM_COMMAND), entry->id);
    running_ = false;
}

// The item of the deepest level whose mnemonic is `letter`: a pop-up opens,
// a command is chosen. Alt+Space on the bar opens the system menu.
bool MenuLoop::Mnemonic(char letter) {
    const std::size_t level = Depth() - 1;
    if (letter == ' ' && level == 0) {
        if (!HasSystemBox()) return false;
        SelectBar(kSystemBox);
        return OpenBarPopup(true);
    }
    const Menu* menu = level == 0 && !HasBar() ? nullptr : MenuAt(level);
    if (menu == nullptr) return false;
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (std::size_t index = 0; index < menu->items.size(); ++index) {
        const MenuItem& item = menu->items[index];
        if (item.IsSeparator() || item.Mnemonic() != wanted) continue;
        const int position = static_cast<int>(index);
        if (level == 0) {
            SelectBar(position);
            if (!OpenBarPopup(true)) Choose(0, position);
        } else {
            SelectItem(level, position);
            if (item.IsPopup()) OpenSubPopup(level, true);
            else Choose(level, position);
        }
        return true;
    }
    return false;
}

void MenuLoop::OnMouseMove(POINT point) {
    auto hit = HitTest(point);
    if (!hit) return;
    if (hit->level == 0) {
        // Across the bar the open pop-up follows the mouse.
        if (hit->item != BarPosition() && Depth() > 1) {
            SelectBar(hit->item);
            OpenBarPopup(false);
        }
        return;
    }
    if (hit->item < 0) return;
    if (Level(hit->level).selected == hit->item && Depth() > hit->level + 1) return;
    CloseAbove(hit->level + 1);
    SelectItem(hit->level, hit->item);
    const MenuItem* item = ItemAt(hit->level, hit->item);
    if (item != nullptr && item->IsPopup()) OpenSubPopup(hit->level, false);
}

void MenuLoop::OnButtonDown(POINT point, DWORD time) {
    auto hit = HitTest(point);
    if (!hit) {
        running_ = false;
        return;
    }
    if (hit->level == 0) {
        // A second click on the system-menu box, soon enough, closes the
        // window; on an icon it opens the window.
        if (hit->item == kSystemBox && Open().systemMenu && openedByMouse_ && time - openTime_ <= kDoubleClickTime) {
            Window* owner = Owner();
            const WORD command = owner != nullptr && owner->IsMinimized() ? SC_RESTORE : SC_CLOSE;
            chosen_ = std::make_pair(static_cast<UINT>(WM_SYSCOMMAND), command);
            running_ = false;
            return;
        }
        // A click on the title whose pop-up is open closes the menus.
        if (hit->item == BarPosition() && Depth() > 1) {
            running_ = false;
            return;
        }
        SelectBar(hit->item);
        OpenBarPopup(false);
        return;
    }
    OnMouseMove(point);
}

void MenuLoop::OnButtonUp(POINT point) {
    auto hit = HitTest(point);
    if (!hit || hit->item < 0) return;
    if (hit->level == 0) {
        // An item of the bar without a pop-up is a command of its own.
        const MenuItem* item = hit->item >= 0 ? ItemAt(0, hit->item) : nullptr;
        if (item != nullptr && !item->IsPopup()) Choose(0, hit->item);
        return;
    }
    Choose(hit->level, hit->item);
}

// Whether the key was one the menu acts on.
bool MenuLoop::OnKey(WORD key) {
    const std::size_t deepest = Depth() - 1;
    switch (key) {
    case VK_ESCAPE:
        // Escape closes the deepest pop-up; on the bar it ends the loop. A
        // window without a bar (an icon, a dialog) has nothing to go back
        // to, so its system menu's Escape ends the loop at once.
        if (deepest == 0 || (deepest == 1 && !HasBar())) running_ = false;
        else CloseAbove(deepest);
        break;
    case VK_LEFT:
        if (deepest >= 2) CloseAbove(deepest);
        else MoveOnBar(-1);
        break;
    case VK_RIGHT: {
        const MenuItem* item = deepest >= 1 ? ItemAt(deepest, Level(deepest).selected) : nullptr;
        if (item != nullptr && item->IsPopup()) OpenSubPopup(deepest, true);
        else MoveOnBar(1);
        break;
    }
    case VK_UP:
    case VK_DOWN:
        if (deepest == 0) OpenBarPopup(true);
        else MoveInPopup(key == VK_DOWN ? 1 : -1);
        break;
    case VK_RETURN:
        if (deepest == 0) {
            if (!OpenBarPopup(true)) Choose(0, Level(0).selected);
        } else {
            const MenuItem* item = ItemAt(deepest, Level(deepest).selected);
            if (item != nullptr && item->IsPopup()) OpenSubPopup(deepest, true);
            else Choose(deepest, Level(deepest).selected);
        }
        break;
    default:
        return false;
    }
    return true;
}

bool MenuLoop::Start(WPARAM command, LPARAM lParam) {
    Window* owner = Owner();
    if (owner == nullptr || owner->IsChild()) return false;
    MenuSystem& menus = Menus();
    if (menus.open) return false;
    menus.open = OpenMenus{owner_, false, {MenuLevel{}}};
    MenuLevel& bar = Level(0);
    bar.menu = owner->menu;
    if (const Menu* menu = MenuAt(0)) bar.rects = LayoutMenuBar(*menu, Windows().LayoutOnScreen(*owner).menuBar);
    SendToWindow(owner_, WM_INITMENU, HasBar() ? owner->menu : SystemMenuOf(*owner), 0);
    if ((command & 0xFFF0) == SC_MOUSEMENU) {
        openedByMouse_ = true;
        openTime_ = GetMessageTime();
        auto hit = HitTest(POINT{static_cast<INT>(LOWORD(lParam)), static_cast<INT>(HIWORD(lParam))});
        if (!hit || hit->level != 0) return false;
        SelectBar(hit->item);
        OpenBarPopup(false);
        return true;
    }
    const char letter = static_cast<char>(LOWORD(lParam));
    if (letter == 0) {
        // Alt or F10 alone: the bar's first item, or the system menu of a
        // window without a bar.
        if (HasBar()) SelectBar(0);
        else if (HasSystemBox()) {
            SelectBar(kSystemBox);
            OpenBarPopup(true);
        } else return false;
        return true;
    }
    if (Mnemonic(letter)) return true;
    MessageBeep(0);
    return false;
}

// A fresh press of Alt or F10, not the repeat of one held down.
bool MenuLoop::IsMenuKey(const MSG& message) {
    const bool repeat = (static_cast<DWORD>(message.lParam) & (1u << 30)) != 0;
    return (message.wParam == VK_MENU || message.wParam == VK_F10) && !repeat;
}

void MenuLoop::Run() {
    // The menu has the mouse, but waits in GetMessage like any message loop:
    // other programs go on meanwhile.
    ModalLoop loop(owner_, LoopCapture::Take, LoopScheduling::Shared);
    MSG message;
    while (running_ && loop.Next(message)) {
        switch (message.message) {
        case WM_MOUSEMOVE: OnMouseMove(message.pt); break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN: OnButtonDown(message.pt, message.time); break;
        case WM_LBUTTONUP: OnButtonUp(message.pt); break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Alt or F10 pressed inside the loop closes the menus at once,
            // so that with Alt still down the next key reaches the window:
            // Alt+F4 closes it while a menu is open.
            if (IsMenuKey(message)) {
                running_ = false;
                break;
            }
            // Only the other keys make characters, the mnemonics: an Escape
            // or Return the menu used must not reach the window as one.
            if (!OnKey(static_cast<WORD>(message.wParam))) TranslateMessage(&message);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            if (std::isalnum(static_cast<unsigned char>(message.wParam)) || message.wParam == ' ') {
                if (!Mnemonic(static_cast<char>(message.wParam))) MessageBeep(0);
            }
            break;
        default:
            // Mouse messages other than the above mean nothing to a menu.
            if (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) DispatchMessage(&message);
            break;
        }
    }
}

void MenuLoop::Finish() {
    MenuSystem& menus = Menus();
    if (!menus.open) return;
    CloseAbove(1);
    menus.open.reset();
    if (Window* owner = Owner()) {
        owner->paint.MarkWholeFrame();
        SendToWindow(*owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    }
    System::Current().scheduler().NoteActivity();
    if (chosen_ && Owner() != nullptr) PostMessage(owner_, chosen_->first, chosen_->second, 0);
}

}  // namespace

void RunMenuLoop(Window& window, WPARAM command, LPARAM lParam) {
    MenuLoop loop(window);
    if (loop.Start(command, lParam)) loop.Run();
    loop.Finish();
}

}  // namespace win16
