// The menu table and the API functions that build, query and change menus
// and attach them to windows.
#include <cctype>
#include <cstring>

#include "kernel/module_loader.h"
#include "kernel/scheduler.h"
#include "user/menu.h"
#include "user/user_internal.h"

namespace win16 {

// Menus live in one table keyed by handle, and the Windows menu calls work on top of it. A pop-up
// is a menu of its own there, and the item that opens it holds just its handle, so building,
// destroying and searching follow those handles recursively. Calls that change an item find it by
// position or command, alter its flags in place and then ask for a repaint of what shows that
// menu. A window holds its bar's handle itself, while its system menu is kept in a separate map;
// DestroyMenusOf gives up both.
char MenuItem::Mnemonic() const {
    // Comparing index + 1 keeps the look-ahead inside the text, so a trailing ampersand marks
    // nothing and an empty text gives 0.
    for (std::size_t index = 0; index + 1 < text.size(); ++index) {
        if (text[index] != '&') continue;
        // A doubled ampersand stands for a literal one and both are passed over: "R&&D &Top"
        // yields T, not D.
        if (text[index + 1] == '&') {
            ++index;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[index + 1])));
    }
    return 0;
}

HMENU MenuTable::Create() {
    auto handle = handles_.Allocate();
    // Zero is the failure value that Build and the API calls pass on.
    if (!handle) return 0;
    Menu& menu = menus_[*handle];
    menu = Menu{};
    menu.handle = *handle;
    return *handle;
}

// Creates the menu before its pop-ups and works all or nothing: a result of 0 leaves no entry of
// this call in the table.
HMENU MenuTable::Build(const std::vector<MenuItemTemplate>& items) {
    const HMENU handle = Create();
    if (handle == 0) return 0;
    for (const MenuItemTemplate& source : items) {
        MenuItem item;
        item.text = source.text;
        item.flags = source.flags & kItemFlagMask;
        item.id = source.id;
        if (source.IsPopup()) {
            item.popup = Build(source.children);
            if (item.popup == 0) {
                // Pop-ups built earlier already hang on items of this menu, so destroying it frees
                // them as well; the child that failed has undone its own entries.
                Destroy(handle);
                return 0;
            }
            item.id = 0;
        }
        // The menu is looked up anew for each item because the recursive Build adds entries to the
        // same table.
        Find(handle)->items.push_back(std::move(item));
    }
    return handle;
}

Menu* MenuTable::Find(HMENU handle) {
    auto it = menus_.find(handle);
    return it == menus_.end() ? nullptr : &it->second;
}

bool MenuTable::Destroy(HMENU handle) {
    auto it = menus_.find(handle);
    if (it == menus_.end()) return false;
    // The items are moved out and the entry erased before any pop-up is followed. The recursion
    // changes the table, and menus that contain each other still come to an end, since a second
    // visit no longer finds the handle.
    const std::vector<MenuItem> items = std::move(it->second.items);
    menus_.erase(it);
    handles_.Free(handle);
    for (const MenuItem& item : items)
        if (item.IsPopup()) Destroy(item.popup);
    return true;
}

MenuSystem& Menus() { return System::Current().menus(); }

HMENU LoadMenuForClass(HINSTANCE instance, const std::string& menuName) {
    if (menuName.empty()) return 0;
    // A name such as "#12" means the resource with number 12, not one called "#12"; the number is
    // cut to 16 bits.
    if (menuName[0] == '#') {
        const long number = std::strtol(menuName.c_str() + 1, nullptr, 10);
        return LoadMenu(instance, MAKEINTRESOURCE(static_cast<WORD>(number)));
    }
    return LoadMenu(instance, menuName.c_str());
}

void DestroyMenusOf(Window& window) {
    MenuSystem& menus = Menus();
    // A child window's menu field is not treated as a menu handle, so destroying it could free an
    // unrelated menu with the same number.
    if (window.menu != 0 && !window.IsChild()) menus.table.Destroy(window.menu);
    window.menu = 0;
    Windows().NoteTreeChange();
    // The system menu is not reached through window.menu and needs its own removal, for child
    // windows too.
    auto system = menus.systemMenus.find(window.handle);
    if (system != menus.systemMenus.end()) {
        menus.table.Destroy(system->second);
        menus.systemMenus.erase(system);
    }
}

namespace {

struct FoundItem {
    Menu* menu;
    std::size_t index;
};

// The item that `item` names, by position in `menu` or by command anywhere
// under it (the first one, depth first, as the pop-ups are ordered).
std::optional<FoundItem> FindItem(HMENU handle, UINT item, UINT flags, int depth = 0) {
    Menu* menu = Menus().table.Find(handle);
    // AppendMenu refuses a menu as its own pop-up but not a longer ring, A in B and B in A; the
    // depth limit ends the search there.
    if (menu == nullptr || depth > 16) return std::nullopt;
    // Positions count in the given menu alone; pop-ups are searched for commands only.
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size()) return std::nullopt;
        return FoundItem{menu, item};
    }
    for (std::size_t index = 0; index < menu->items.size(); ++index) {
        const MenuItem& entry = menu->items[index];
        // A pop-up item has no command to match, so the search goes into its menu and moves on if
        // nothing is found there.
        if (entry.IsPopup()) {
            if (auto inner = FindItem(entry.popup, item, flags, depth + 1)) return inner;
        } else if (!entry.IsSeparator() && entry.id == item) {
            return FoundItem{menu, index};
        }
    }
    return std::nullopt;
}

// A change to a menu shows at once where it is on the screen: on the bar
// of a window that has it, or in its open pop-up.
void ShowChange(HMENU handle) {
    // The handle must be that of the menu directly holding the changed item. A change in a closed
    // pop-up therefore marks no bar and invalidates no window.
    WindowManager& windows = Windows();
    for (HWND top : windows.TopLevelWindows()) {
        Window* window = windows.Find(top);
        if (window->menu == handle) window->paint.MarkWholeFrame();
    }
    MenuSystem& menus = Menus();
    if (menus.open) {
        for (const MenuLevel& level : menus.open->levels)
            if (level.menu == handle && level.popupWindow != 0) InvalidateRect(level.popupWindow, nullptr, TRUE);
    }
    System::Current().scheduler().NoteActivity();
}

}  // namespace
}  // namespace win16

using namespace win16;

// Each call builds a new menu, so loading one name twice gives two handles that change
// independently.
WIN16API HMENU LoadMenu(HINSTANCE hinst, LPCSTR lpszMenuName) {
    if (lpszMenuName == nullptr) return 0;
    const auto bytes = LoadModuleResource(hinst, RT_MENU, lpszMenuName);
    if (bytes.empty()) return 0;
    const auto parsed = ParseMenuTemplate(bytes);
    if (!parsed) return 0;
    return Menus().table.Build(parsed->items);
}

// The table makes no difference between a bar and a pop-up; the use of the handle decides.
WIN16API HMENU CreateMenu(void) { return Menus().table.Create(); }

WIN16API HMENU CreatePopupMenu(void) { return Menus().table.Create(); }

WIN16API BOOL DestroyMenu(HMENU hmenu) { return Menus().table.Destroy(hmenu) ? TRUE : FALSE; }

WIN16API HMENU GetMenu(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || window->IsChild()) return 0;
    return window->menu;
}

WIN16API BOOL SetMenu(HWND hwnd, HMENU hmenu) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || window->IsChild()) return FALSE;
    // Zero is accepted and takes the bar away; any other handle must be in the table.
    if (hmenu != 0 && Menus().table.Find(hmenu) == nullptr) return FALSE;
    // The menu the window had before stays in the table, so its handle remains usable and still
    // has to be destroyed by someone.
    window->menu = hmenu;
    Windows().NoteTreeChange();
    // The client area grows or shrinks by the bar.
    ApplyWindowPos(*window, 0, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

WIN16API HMENU GetSystemMenu(HWND hwnd, BOOL fRevert) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return 0;
    MenuSystem& menus = Menus();
    // Reverting drops the window's own system menu and returns 0; the next call without fRevert
    // goes through SystemMenuOf again.
    if (fRevert) {
        auto it = menus.systemMenus.find(hwnd);
        if (it != menus.systemMenus.end()) {
            menus.table.Destroy(it->second);
            menus.systemMenus.erase(it);
        }
        return 0;
    }
    return SystemMenuOf(*window);
}

WIN16API HMENU GetSubMenu(HMENU hmenu, INT nPos) {
    Menu* menu = Menus().table.Find(hmenu);
    if (menu == nullptr || nPos < 0 || static_cast<std::size_t>(nPos) >= menu->items.size()) return 0;
    const MenuItem& item = menu->items[static_cast<std::size_t>(nPos)];
    return item.IsPopup() ? item.popup : 0;
}

WIN16API BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem) {
    MenuSystem& menus = Menus();
    Menu* menu = menus.table.Find(hmenu);
    if (menu == nullptr) return FALSE;
    // Pictures and owner-drawn items are not kept.
    if (fuFlags & (MF_BITMAP | MF_OWNERDRAW)) return FALSE;
    MenuItem item;
    item.flags = fuFlags & kItemFlagMask;
    // A separator needs no text and ignores idNewItem; clearing MF_POPUP keeps it from being taken
    // for an item with a menu behind it.
    if (item.IsSeparator()) {
        item.flags &= ~static_cast<UINT>(MF_POPUP);
    } else {
        if (lpszNewItem == nullptr) return FALSE;
        item.text = lpszNewItem;
        if (item.IsPopup()) {
            // For a pop-up item the id parameter carries the menu handle, which must exist
            // already.
            const HMENU popup = static_cast<HMENU>(idNewItem);
            if (popup == hmenu || menus.table.Find(popup) == nullptr) return FALSE;
            item.popup = popup;
        } else {
            item.id = static_cast<WORD>(idNewItem);
        }
    }
    menu->items.push_back(std::move(item));
    ShowChange(hmenu);
    return TRUE;
}

WIN16API BOOL CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck) {
    // The one flags argument says both how to find the item and what its new state is.
    auto found = FindItem(hmenu, idCheckItem, uCheck);
    // -1 tells a missing item from 0, the answer for one that was unchecked.
    if (!found) return static_cast<BOOL>(-1);
    MenuItem& item = found->menu->items[found->index];
    const UINT previous = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~static_cast<UINT>(MF_CHECKED)) | (uCheck & MF_CHECKED);
    // The item may lie in a pop-up below hmenu, so the menu that really holds it is the one to
    // repaint.
    ShowChange(found->menu->handle);
    return static_cast<BOOL>(previous);
}

WIN16API BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable) {
    auto found = FindItem(hmenu, idEnableItem, uEnable);
    if (!found) return static_cast<BOOL>(-1);
    MenuItem& item = found->menu->items[found->index];
    const UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so an uEnable with neither of them enables the item again.
    item.flags = (item.flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    ShowChange(found->menu->handle);
    return static_cast<BOOL>(previous);
}

WIN16API UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags) {
    auto found = FindItem(hmenu, idItem, fuFlags);
    if (!found) return static_cast<UINT>(-1);
    const MenuItem& item = found->menu->items[found->index];
    if (!item.IsPopup()) return item.flags;
    // A pop-up reports the number of its items in the high byte.
    const Menu* popup = Menus().table.Find(item.popup);
    const UINT count = popup == nullptr ? 0 : static_cast<UINT>(popup->items.size());
    // A pop-up item with flags 0x10 and three items behind it gives 0x0310.
    return static_cast<UINT>((count << 8) | (item.flags & 0xFF));
}

WIN16API INT GetMenuItemCount(HMENU hmenu) {
    Menu* menu = Menus().table.Find(hmenu);
    return menu == nullptr ? -1 : static_cast<INT>(menu->items.size());
}

WIN16API UINT GetMenuItemID(HMENU hmenu, INT pos) {
    Menu* menu = Menus().table.Find(hmenu);
    // -1 answers both a bad position and, below, a pop-up item, which has no command.
    if (menu == nullptr || pos < 0 || static_cast<std::size_t>(pos) >= menu->items.size()) return static_cast<UINT>(-1);
    const MenuItem& item = menu->items[static_cast<std::size_t>(pos)];
    return item.IsPopup() ? static_cast<UINT>(-1) : item.id;
}

WIN16API void DrawMenuBar(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || window->IsChild() || window->menu == 0) return;
    window->paint.MarkWholeFrame();
    System::Current().scheduler().NoteActivity();
}
