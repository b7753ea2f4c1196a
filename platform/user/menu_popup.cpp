// The window class of open pop-up menus ("#32768"): a topmost window with
// a border that paints the items of the menu it shows, the highlighted one
// in the selection colours, check marks left of the text, accelerators
// right-aligned and an arrow on items that open a further pop-up.
#include "gdi/box.h"
#include "win16/gdi.h"
#include "user/menu.h"
#include "user/menu_metrics.h"
#include "user/user_internal.h"

namespace win16 {

// Paints open pop-up menus from the shared menu state instead of keeping anything per window.
// EnsureMenuClass registers the class, whose procedure sends WM_PAINT to PaintPopup. That finds
// the menu level whose popupWindow is the window being painted, looks its menu up in the table and
// hands the items to PaintItem with their rectangles. The layout is already worked out in
// level->rects, so nothing is measured here.
const char kMenuClassName[] = "#32768";

namespace {

// Null when no menu is open or the window belongs to no level. The pointer leads into the open
// menu's own levels, so it must not be kept once they may change.
const MenuLevel* LevelShownIn(HWND hwnd) {
    MenuSystem& menus = Menus();
    if (!menus.open) return nullptr;
    for (const MenuLevel& level : menus.open->levels)
        if (level.popupWindow == hwnd) return &level;
    return nullptr;
}

void FillWith(HDC hdc, const Box& box, int colorIndex) {
    const HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
    const RECT rect = box.ToRect();
    FillRect(hdc, &rect, brush);
    // The brush is made anew for each fill, so it must be deleted here or every repaint would leak
    // one.
    DeleteObject(brush);
}

void DrawLine(HDC hdc, int x1, int y1, int x2, int y2) {
    MoveTo(hdc, static_cast<INT>(x1), static_cast<INT>(y1));
    LineTo(hdc, static_cast<INT>(x2), static_cast<INT>(y2));
}

// A tick, two strokes thick, centred in the check column.
void DrawCheckMark(HDC hdc, const Box& item, COLORREF color) {
    const HPEN pen = CreatePen(PS_SOLID, 1, color);
    const HGDIOBJ old = SelectObject(hdc, pen);
    // For an item from 0 to 20 high with left 0, x is 4 and y is 10: the tick runs from (4,9) to
    // (7,12) and up to (13,6), inside the 16-pixel check column.
    const int x = item.left + 4;
    const int y = (item.top + item.bottom) / 2;
    for (int thick = 0; thick < 2; ++thick) {
        DrawLine(hdc, x, y - 1 + thick, x + 3, y + 2 + thick);
        DrawLine(hdc, x + 3, y + 2 + thick, x + 9, y - 4 + thick);
    }
    // The pen has to leave the device context before it is deleted.
    SelectObject(hdc, old);
    DeleteObject(pen);
}

// A small triangle pointing right, at the right end of the item.
void DrawArrow(HDC hdc, const Box& item, COLORREF color) {
    const HPEN pen = CreatePen(PS_SOLID, 1, color);
    const HGDIOBJ old = SelectObject(hdc, pen);
    const int x = item.right - kArrowColumn / 2 - 2;
    const int y = (item.top + item.bottom) / 2;
    // LineTo leaves out its end point, so the four columns are 7, 5, 3 and 1 pixels high, centred
    // on y.
    for (int column = 0; column < 4; ++column) DrawLine(hdc, x + column, y - 3 + column, x + column, y + 4 - column);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void PaintItem(HDC hdc, const MenuItem& item, const Box& rect, bool highlighted) {
    if (item.IsSeparator()) {
        const int middle = (rect.top + rect.bottom) / 2;
        FillWith(hdc, Box{rect.left, middle, rect.right, middle + 1}, COLOR_MENUTEXT);
        return;
    }
    if (highlighted) FillWith(hdc, rect, COLOR_HIGHLIGHT);
    // Grayed wins over highlighted: such an item keeps its gray text even on the highlight bar.
    const int textColor = item.IsGrayed() ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    const COLORREF color = GetSysColor(textColor);
    SetTextColor(hdc, color);
    if (item.IsChecked()) DrawCheckMark(hdc, rect, color);
    if (item.IsPopup()) DrawArrow(hdc, rect, color);
    const std::size_t tab = item.text.find('\t');
    // Without a tab, find gives npos and the whole text is the label. The '&' marks stay in, since
    // DrawText turns them into underlines.
    std::string label = item.text.substr(0, tab);
    RECT text = Box{rect.left + kCheckColumn, rect.top, rect.right - kArrowColumn, rect.bottom}.ToRect();
    DrawText(hdc, label.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    const std::string accelerator = MenuAcceleratorText(item.text);
    if (!accelerator.empty()) DrawText(hdc, accelerator.c_str(), -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

void PaintPopup(HWND hwnd) {
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    // Filled before the lookup, so the window gets its background even when no level or menu is
    // found.
    FillWith(hdc, Box::FromRect(client), COLOR_MENU);
    const MenuLevel* level = LevelShownIn(hwnd);
    const Menu* menu = level != nullptr ? Menus().table.Find(level->menu) : nullptr;
    if (menu != nullptr) {
        SetBkMode(hdc, TRANSPARENT);
        const HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        const POINT origin = Windows().ClientOrigin(*LookupWindow(hwnd));
        // Stops at the shorter list, so an item without a rectangle is not painted.
        for (std::size_t index = 0; index < menu->items.size() && index < level->rects.size(); ++index) {
            // The level keeps screen rectangles; painting is in client ones.
            const Box rect = Box::FromRect(level->rects[index]).Translated(-origin.x, -origin.y);
            PaintItem(hdc, menu->items[index], rect, static_cast<int>(index) == level->selected);
        }
        SelectObject(hdc, oldFont);
    }
    EndPaint(hwnd, &paint);
}

LRESULT MenuWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintPopup(hwnd);
        return 0;
    // Claims the background as erased, because PaintPopup fills the whole client area itself.
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

bool EnsureMenuClass() {
    WindowManager& windows = Windows();
    // Makes repeated calls harmless: only the first one registers the class.
    if (windows.FindClass(kMenuClassName, 0) != nullptr) return true;
    WNDCLASS description{};
    description.style = CS_SAVEBITS;
    description.lpfnWndProc = MenuWindowProcedure;
    description.lpszClassName = kMenuClassName;
    return windows.RegisterClass(description, 0, true) != 0;
}

}  // namespace win16
