// The system menu: the commands a window's caption box offers, which items
// it has decided by the window's styles when it is made, and which of them
// are greyed decided by the window's state each time it opens.
#include "user/menu.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

struct SystemItem {
    const char* text;
    WORD command;
};

constexpr SystemItem kRestore{"&Restore", SC_RESTORE};
constexpr SystemItem kMove{"&Move", SC_MOVE};
constexpr SystemItem kSize{"&Size", SC_SIZE};
constexpr SystemItem kMinimize{"Mi&nimize", SC_MINIMIZE};
constexpr SystemItem kMaximize{"Ma&ximize", SC_MAXIMIZE};
constexpr SystemItem kClose{"&Close\tAlt+F4", SC_CLOSE};
constexpr SystemItem kSwitchTo{"S&witch To...\tCtrl+Esc", SC_TASKLIST};

// A window that can neither be sized nor minimised nor maximised (a dialog
// box) has only Move and Close.
bool HasFullSystemMenu(const Window& window) {
    return (window.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
}

bool Allowed(const Window& window, WORD command) {
    const bool minimized = window.IsMinimized();
    const bool maximized = window.IsMaximized();
    switch (command) {
    case SC_RESTORE: return minimized || maximized;
    case SC_MOVE: return !maximized;
    case SC_SIZE: return (window.style & WS_THICKFRAME) && !minimized && !maximized;
    case SC_MINIMIZE: return (window.style & WS_MINIMIZEBOX) && !minimized;
    case SC_MAXIMIZE: return (window.style & WS_MAXIMIZEBOX) && !maximized;
    default: return true;
    }
}

void Append(HMENU menu, const SystemItem& item) { AppendMenu(menu, MF_STRING, item.command, item.text); }

}  // namespace

HMENU SystemMenuOf(Window& window) {
    MenuSystem& menus = Menus();
    auto it = menus.systemMenus.find(window.handle);
    if (it != menus.systemMenus.end()) return it->second;
    const HMENU menu = menus.table.Create();
    if (menu == 0) return 0;
    if (HasFullSystemMenu(window)) {
        for (const SystemItem& item : {kRestore, kMove, kSize, kMinimize, kMaximize}) Append(menu, item);
    } else {
        Append(menu, kMove);
    }
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    Append(menu, kClose);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    Append(menu, kSwitchTo);
    menus.systemMenus[window.handle] = menu;
    UpdateSystemMenu(window, menu);
    return menu;
}

void UpdateSystemMenu(const Window& window, HMENU handle) {
    Menu* menu = Menus().table.Find(handle);
    if (menu == nullptr) return;
    for (MenuItem& item : menu->items) {
        if (item.IsSeparator() || item.IsPopup()) continue;
        if (Allowed(window, item.id)) item.flags &= ~static_cast<UINT>(MF_GRAYED | MF_DISABLED);
        else item.flags |= MF_GRAYED;
    }
}

}  // namespace win16
