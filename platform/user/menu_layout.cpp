// Where menu items lie: the items of a menu bar side by side in the bar,
// those of a pop-up one below the other in its window. The painter, the
// mouse and the state dump all take their rectangles from here.
#include <algorithm>

#include "gdi/box.h"
#include "gdi/graphics.h"
#include "gdi/operations.h"
#include "gdi/region.h"
#include "user/frame_painter.h"
#include "user/menu.h"
#include "user/menu_metrics.h"
#include "user/user_internal.h"

namespace win16 {

// Turns item texts into sizes, rectangles and descriptions. A text splits at its first tab into a
// label and an accelerator; these are measured in the system font, and the widths give the
// rectangles of a bar or a pop-up. Bar widths are kept with the menu until its texts change, while
// a pop-up is measured at each layout. The descriptions join these rectangles with the item flags
// and the state of the open menu levels.
std::string MenuLabelText(const std::string& text) {
    std::string label;
    for (std::size_t index = 0; index < text.size() && text[index] != '\t'; ++index) {
        if (text[index] == '&') {
            if (index + 1 < text.size() && text[index + 1] == '&') label.push_back('&');
            if (index + 1 < text.size() && text[index + 1] == '&') ++index;
            continue;
        }
        label.push_back(text[index]);
    }
    return label;
}

// Without a tab there is no accelerator and the result is empty; "Open\tCtrl+O" gives "Ctrl+O".
std::string MenuAcceleratorText(const std::string& text) {
    const std::size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

MenuTextMeasure::MenuTextMeasure() {
    Graphics& g = System::Current().graphics();
    // The device context only measures, so it gets an empty region to draw in.
    const Region nothing;
    dc_ = g.CreateScreenDC(0, 0, *nothing.native());
    gdi::SelectObject(g, dc_, gdi::GetStockObject(g, SYSTEM_FONT));
    TEXTMETRIC metrics{};
    gdi::GetTextMetrics(g, dc_, &metrics);
    height_ = metrics.tmHeight;
}

// The context lives as long as the object, so one object should serve a whole layout rather than
// one per text.
MenuTextMeasure::~MenuTextMeasure() { System::Current().graphics().DeleteScreenDC(dc_); }

SIZE MenuTextMeasure::Of(const std::string& text) const {
    Graphics& g = System::Current().graphics();
    const DWORD extent = gdi::GetTextExtent(g, dc_, text.c_str(), static_cast<INT>(text.size()));
    // The height is the font's for any text, even an empty one; only the width depends on the
    // characters.
    return SIZE{static_cast<INT>(LOWORD(extent)), height_};
}

static bool SameTexts(const std::vector<MenuItem>& items, const std::vector<std::string>& texts) {
    if (items.size() != texts.size()) return false;
    for (std::size_t index = 0; index < items.size(); ++index)
        if (items[index].text != texts[index]) return false;
    return true;
}

// The width of each item in a bar, its text and the padding on both sides.
static const std::vector<int>& BarItemWidths(const Menu& menu) {
    // The kept widths can be updated through a const menu. Callers get a reference into the menu,
    // which holds only until the next measuring or the menu's end.
    MenuBarWidths& kept = menu.barWidths;
    // The raw texts are the key: checking or graying an item keeps the widths, while a new,
    // removed or renamed item measures all of them again.
    if (SameTexts(menu.items, kept.texts)) return kept.widths;
    kept.texts.clear();
    kept.widths.clear();
    const MenuTextMeasure measure;
    for (const MenuItem& item : menu.items) {
        kept.texts.push_back(item.text);
        kept.widths.push_back(measure.Of(MenuLabelText(item.text)).cx + 2 * kBarItemPadding);
    }
    return kept.widths;
}

// The bar lies where its window's frame put it, anywhere on the 16-bit
// plane; each item's edges are the 16-bit sums of the bar's left edge and
// the widths before them, as the bar's own edges are.
std::vector<RECT> LayoutMenuBar(const Menu& menu, const RECT& bar) {
    std::vector<RECT> rects;
    const Box area = Box::FromRect(bar);
    // An empty bar still gives one empty rectangle per item, because DescribeMenuBar indexes the
    // result by item.
    if (area.Empty()) return std::vector<RECT>(menu.items.size(), RECT{});
    int x = area.left;
    // With the bar's left edge at 10 and widths 40 and 50, the items span 10 to 50 and 50 to 100.
    // The running x stays a full int, and only the finished edges are brought to 16 bits.
    for (const int width : BarItemWidths(menu)) {
        rects.push_back(Box{x, area.top, x + width, area.bottom}.WrappedRect());
        x += width;
    }
    return rects;
}

// Works in two passes, since every row is as wide as the widest label and accelerator need. The
// rectangles are relative to the pop-up's own corner; ShowPopup moves them to the screen.
PopupLayout LayoutPopup(const Menu& menu) {
    PopupLayout layout;
    int textWidth = 0, acceleratorWidth = 0;
    const MenuTextMeasure measure;
    // Any text would do here, as the measured height does not depend on it.
    const int itemHeight = measure.Of("M").cy + kPopupItemExtraHeight;
    for (const MenuItem& item : menu.items) {
        if (item.IsSeparator()) continue;
        textWidth = std::max<int>(textWidth, measure.Of(MenuLabelText(item.text)).cx);
        const std::string accelerator = MenuAcceleratorText(item.text);
        if (!accelerator.empty()) acceleratorWidth = std::max<int>(acceleratorWidth, measure.Of(accelerator).cx);
    }
    // The gap is added only if some item has an accelerator, so a menu without them stays
    // narrower.
    const int inner = kCheckColumn + textWidth + (acceleratorWidth > 0 ? kAcceleratorGap + acceleratorWidth : 0) +
                      kArrowColumn;
    int y = kPopupBorder;
    for (const MenuItem& item : menu.items) {
        const int height = item.IsSeparator() ? kSeparatorHeight : itemHeight;
        // Separators get a rectangle too, which keeps rectangle and item indexes equal.
        layout.rects.push_back(Box{kPopupBorder, y, kPopupBorder + inner, y + height}.WrappedRect());
        y += height;
    }
    // A pop-up's size is 16-bit, like its items' edges.
    const RECT outer = Box{0, 0, inner + 2 * kPopupBorder, y + kPopupBorder}.WrappedRect();
    // The box starts at 0, 0, so its right and bottom edges are the width and height.
    layout.size = SIZE{outer.right, outer.bottom};
    return layout;
}

// One menu loop can be open at a time; a window that does not own it gets null.
static const OpenMenus* OpenFor(HWND owner) {
    const MenuSystem& menus = Menus();
    return menus.open && menus.open->owner == owner ? &*menus.open : nullptr;
}

std::vector<MenuBarItem> DescribeMenuBar(const Window& window) {
    std::vector<MenuBarItem> items;
    const Menu* menu = Menus().table.Find(window.menu);
    if (menu == nullptr || window.IsChild()) return items;
    const std::vector<RECT> rects = LayoutMenuBar(*menu, Windows().LayoutOnScreen(window).menuBar);
    const OpenMenus* open = OpenFor(window.handle);
    // On level 0 the selection is a bar position. While the system menu is open no bar item is
    // highlighted, and -1 matches no index.
    const int selected = open != nullptr && !open->systemMenu && !open->levels.empty() ? open->levels[0].selected : -1;
    for (std::size_t index = 0; index < menu->items.size(); ++index) {
        const MenuItem& item = menu->items[index];
        MenuBarItem bar;
        bar.text = item.text;
        bar.rect = rects[index];
        bar.highlighted = static_cast<int>(index) == selected;
        bar.grayed = item.IsGrayed();
        items.push_back(std::move(bar));
    }
    return items;
}

// The open level showing `menu`, if it is open.
static const MenuLevel* OpenLevelOf(HMENU menu) {
    const MenuSystem& menus = Menus();
    if (!menus.open) return nullptr;
    // The bar's level has no pop-up window and is passed over, so its rectangles are not taken for
    // a pop-up's.
    for (const MenuLevel& level : menus.open->levels)
        if (level.menu == menu && level.popupWindow != 0) return &level;
    return nullptr;
}

static std::vector<MenuItemView> ViewItems(HMENU handle, const std::vector<RECT>* rects, int depth) {
    std::vector<MenuItemView> views;
    const Menu* menu = Menus().table.Find(handle);
    // The depth limit ends the recursion when pop-ups contain each other.
    if (menu == nullptr || depth > 16) return views;
    for (std::size_t index = 0; index < menu->items.size(); ++index) {
        const MenuItem& item = menu->items[index];
        MenuItemView view;
        view.text = item.text;
        // A pop-up item reports -1 because it has no command.
        view.id = item.IsPopup() ? -1 : item.id;
        // An open level keeps the rectangles from when it was shown, so an item appended since has
        // none and keeps the default.
        if (rects != nullptr && index < rects->size()) view.rect = (*rects)[index];
        view.checked = item.IsChecked();
        view.grayed = item.IsGrayed();
        if (item.IsPopup()) {
            const MenuLevel* level = OpenLevelOf(item.popup);
            // Items of a closed pop-up are listed as well, but without rectangles.
            view.items = ViewItems(item.popup, level != nullptr ? &level->rects : nullptr, depth + 1);
        }
        views.push_back(std::move(view));
    }
    return views;
}

std::vector<MenuItemView> ViewMenusOf(const Window& window) {
    // A pop-up's window describes the level it shows, and nothing once the menus are closed; other
    // windows describe their bar and all that hangs below it.
    if (window.windowClass != nullptr && window.windowClass->name == kMenuClassName) {
        const MenuSystem& menus = Menus();
        if (!menus.open) return {};
        for (const MenuLevel& level : menus.open->levels)
            if (level.popupWindow == window.handle) return ViewItems(level.menu, &level.rects, 0);
        return {};
    }
    if (window.IsChild() || window.menu == 0) return {};
    const Menu* menu = Menus().table.Find(window.menu);
    if (menu == nullptr) return {};
    // The bar is laid out from the window's present place, so this works with no menu open.
    const std::vector<RECT> rects = LayoutMenuBar(*menu, Windows().LayoutOnScreen(window).menuBar);
    return ViewItems(window.menu, &rects, 0);
}

}  // namespace win16
