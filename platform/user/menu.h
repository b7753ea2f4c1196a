// Menus as USER keeps them: a table of menus under 16-bit handles, each a
// list of items (commands, separators and pop-ups that name another menu),
// the system menus of windows, and the state of the one menu loop that may
// be running. What the other parts of USER and the state dump need of menus
// is declared here; the API functions are in menu_api.cpp.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/handle_allocator.h"
#include "kernel/resources.h"
#include "win16/user.h"

namespace win16 {

struct Window;

// The flags an item keeps: the state that GetMenuState reports.
constexpr UINT kItemFlagMask =
    MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;

struct MenuItem {
    std::string text;  // with '&' before the mnemonic and '\t' before the accelerator
    UINT flags = 0;    // within kItemFlagMask
    WORD id = 0;       // the command; 0 for separators and pop-ups
    HMENU popup = 0;   // the pop-up this item opens

    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsChecked() const { return (flags & MF_CHECKED) != 0; }
    bool IsGrayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
    // The letter after the single '&', in upper case; 0 without one.
    char Mnemonic() const;
};

// The widths of a menu's items side by side in a bar, with the texts they
// were measured for: the bar is laid out whenever a frame is drawn, and its
// texts seldom change.
struct MenuBarWidths {
    std::vector<std::string> texts;
    std::vector<int> widths;
};

struct Menu {
    HMENU handle = 0;
    std::vector<MenuItem> items;
    // A cache, kept by LayoutMenuBar alone and measured again whenever the
    // items' texts differ from those it holds.
    mutable MenuBarWidths barWidths;
};

class MenuTable {
public:
    HMENU Create();
    // Builds a menu and its pop-ups from a resource template.
    HMENU Build(const std::vector<MenuItemTemplate>& items);
    Menu* Find(HMENU handle);
    // Destroys the menu and every pop-up under it.
    bool Destroy(HMENU handle);
    std::size_t Count() const { return menus_.size(); }

private:
    // Looked up for every frame drawn with a menu bar; a hash finds one in a
    // step or two where a tree of hundreds of menus takes many.
    std::unordered_map<HMENU, Menu> menus_;
    HandleAllocator handles_{0x0100, 0xFEFF};
};

// One level of an open menu: the bar (or the system-menu box standing for
// it), or a pop-up shown in a window of the menu class.
struct MenuLevel {
    HMENU menu = 0;
    HWND popupWindow = 0;     // 0 for the bar level
    int selected = -1;        // the highlighted item, -1 for none
    std::vector<RECT> rects;  // the items' rectangles, screen coordinates
};

// The menu loop that is running, if any: whose menus are open and where.
struct OpenMenus {
    HWND owner = 0;
    bool systemMenu = false;  // the pop-up of level 1 is the system menu
    std::vector<MenuLevel> levels;
};

// All menu state of one desktop.
struct MenuSystem {
    MenuTable table;
    std::map<HWND, HMENU> systemMenus;  // windows that asked GetSystemMenu
    std::optional<OpenMenus> open;
    // Alt went down and no other key since: releasing it selects the bar.
    bool altAlone = false;
};

MenuSystem& Menus();

// ---- Layout (menu_layout.cpp)

// The rectangles of the bar's items, left to right inside `bar` (screen).
std::vector<RECT> LayoutMenuBar(const Menu& menu, const RECT& bar);
// The size of a pop-up window for `menu` and its items' rectangles relative
// to the window's top left corner.
struct PopupLayout {
    SIZE size{};
    std::vector<RECT> rects;
};
PopupLayout LayoutPopup(const Menu& menu);
// What the frame painter draws for a window's menu bar.
struct MenuBarItem;
std::vector<MenuBarItem> DescribeMenuBar(const Window& window);

// ---- What the state dump shows of menus (menu_layout.cpp)
struct MenuItemView {
    std::string text;
    int id = 0;  // -1 for a pop-up
    RECT rect{};  // screen coordinates; empty when not on the screen
    bool checked = false;
    bool grayed = false;
    std::vector<MenuItemView> items;
};
// A window's menu bar, or for an open pop-up window its items.
std::vector<MenuItemView> ViewMenusOf(const Window& window);

// ---- The pop-up window class (menu_popup.cpp)
extern const char kMenuClassName[];
// Registers the class on first use; returns whether it exists.
bool EnsureMenuClass();

// ---- The menu loop (menu_loop.cpp)
// Runs the modal menu loop for WM_SYSCOMMAND SC_MOUSEMENU or SC_KEYMENU.
void RunMenuLoop(Window& window, WPARAM command, LPARAM lParam);
// The system menu items a window's present state allows, greyed as fits.
void UpdateSystemMenu(const Window& window, HMENU menu);
HMENU SystemMenuOf(Window& window);

// ---- Windows and their menus (menu_api.cpp)
HMENU LoadMenuForClass(HINSTANCE instance, const std::string& menuName);
// A destroyed window takes its menu bar and system menu with it.
void DestroyMenusOf(Window& window);

}  // namespace win16
