// The swatch grid control. It finds its SwatchSet through its window
// record; it has no extra bytes.
#include "commdlg/color_swatches.h"

#include <algorithm>

#include "win16.h"
#include "user/control.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

// Draws a grid of colour cells and turns clicks and arrow keys into a selection that is reported
// to the parent window. SwatchProcedure routes the messages: painting reads the attached record,
// while the mouse and keys go through SelectSwatch and then Notify. SwatchBox is the one source of
// geometry, so drawing and hit testing agree. EnsureSwatchClass has to run before a grid can be
// created, and AttachSwatches before it has colours to show; until then the count is 0 and the
// grid paints as plain background.
SwatchSet* SetOf(HWND grid) {
    const Window* window = LookupWindow(grid);
    return window != nullptr ? window->BuiltinState<SwatchSet>() : nullptr;
}

// SendMessage returns only after the parent has handled the command, so callers store the new
// selection first. The grid's handle travels in the low word and the code in the high word.
void Notify(HWND grid, WORD code) {
    Window* window = LookupWindow(grid);
    if (window == nullptr || !window->IsChild()) return;
    SendMessage(window->parent, WM_COMMAND, window->id, MAKELPARAM(grid, code));
}

// A swatch answers the mouse a little beyond its edges, in the gaps of its
// cell. The mouse messages carry the point as two signed 16-bit words.
std::optional<int> SwatchAt(HWND grid, LPARAM lParam) {
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    // SwatchBox insets by 4 and 3, so growing by 3 and 2 leaves one dead pixel along each cell
    // edge and neighbouring hit areas never overlap. In a cell 25 wide, offsets 1 to 23 hit.
    for (int i = 0; i < SwatchCount(grid); ++i)
        if (SwatchBox(grid, i).Inflated(3, 2).Contains(x, y)) return i;
    return std::nullopt;
}

void FillSolid(HDC hdc, const Box& box, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    const RECT rect = box.ToRect();
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void FrameSolid(HDC hdc, const Box& box, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    const RECT rect = box.ToRect();
    FrameRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void Paint(HWND grid) {
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(grid, &paint);
    RECT client;
    GetClientRect(grid, &client);
    FillSolid(hdc, Box::FromRect(client), GetSysColor(COLOR_WINDOW));
    const std::optional<int> selected = SwatchSelection(grid);
    for (int i = 0; i < SwatchCount(grid); ++i) {
        const Box swatch = SwatchBox(grid, i);
        FillSolid(hdc, swatch, SwatchColour(grid, i));
        FrameSolid(hdc, swatch, GetSysColor(COLOR_WINDOWFRAME));
        if (selected != i) continue;
        // The selection is framed twice, 1 and 2 pixels out, and the focus
        // dotted 4 pixels out.
        FrameSolid(hdc, swatch.Inflated(2, 2), GetSysColor(COLOR_WINDOWFRAME));
        FrameSolid(hdc, swatch.Inflated(1, 1), GetSysColor(COLOR_WINDOWFRAME));
        if (GetFocus() == grid) DrawDottedFocusRect(hdc, swatch.Inflated(4, 4));
    }
    EndPaint(grid, &paint);
}

// Arrows move the selection within the grid, stopping at its edges.
void MoveSelection(HWND grid, WPARAM key) {
    const int count = SwatchCount(grid);
    if (count == 0) return;
    // With nothing selected the keys start from index 0: Right goes to 1, Left selects 0.
    const int current = SwatchSelection(grid).value_or(0);
    int next = current;
    switch (key) {
    case VK_LEFT: if (current % kSwatchColumns > 0) next = current - 1; break;
    // The second test stops at the end of a short last row: with 10 colours, index 9 stays put.
    case VK_RIGHT: if (current % kSwatchColumns < kSwatchColumns - 1 && current + 1 < count) next = current + 1; break;
    case VK_UP: if (current >= kSwatchColumns) next = current - kSwatchColumns; break;
    // With 10 colours, Down takes 1 to 9 but leaves 2 where it is, as 10 is past the end.
    case VK_DOWN: if (current + kSwatchColumns < count) next = current + kSwatchColumns; break;
    default: return;
    }
    SelectSwatch(grid, next);
    Notify(grid, kSwatchSelected);
}

void PickAt(HWND grid, LPARAM lParam, WORD code) {
    if (const auto index = SwatchAt(grid, lParam)) {
        SelectSwatch(grid, *index);
        Notify(grid, code);
    }
}

LRESULT SwatchProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    // Paint fills the whole client area itself, so erasing beforehand would only add flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        PickAt(hwnd, lParam, kSwatchSelected);
        return 0;
    case WM_LBUTTONDBLCLK:
        PickAt(hwnd, lParam, kSwatchChosen);
        return 0;
    case WM_KEYDOWN:
        MoveSelection(hwnd, wParam);
        return 0;
    case WM_SETFOCUS:
    // The dotted frame depends on the focus, so both gaining and losing it need a repaint.
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrows to move between its controls.
        return DLGC_WANTARROWS;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void EnsureSwatchClass() {
    WindowManager& windows = Windows();
    if (windows.FindClass(kSwatchClassName, 0) != nullptr) return;
    WNDCLASS description{};
    // Windows sends WM_LBUTTONDBLCLK only to classes with CS_DBLCLKS.
    description.style = CS_DBLCLKS | CS_GLOBALCLASS;
    description.lpfnWndProc = SwatchProcedure;
    description.lpszClassName = kSwatchClassName;
    windows.RegisterClass(description, 0, true);
}

int SwatchCount(HWND grid) {
    const SwatchSet* set = SetOf(grid);
    return set != nullptr ? set->count : 0;
}

// Colours past kMaximumSwatches are dropped and any earlier selection is cleared. The grid keeps
// the pointer, so the record must outlive its use by the window.
void AttachSwatches(HWND grid, SwatchSet* set, std::span<const COLORREF> colours) {
    set->count = static_cast<int>(std::min<std::size_t>(colours.size(), kMaximumSwatches));
    set->selected = -1;
    std::copy_n(colours.begin(), set->count, set->colours);
    if (Window* window = LookupWindow(grid)) window->builtinState = set;
    InvalidateRect(grid, nullptr, FALSE);
}

COLORREF SwatchColour(HWND grid, int index) {
    // A grid with no record counts 0 swatches, so this test also guards the dereference below.
    if (index < 0 || index >= SwatchCount(grid)) return 0;
    return SetOf(grid)->colours[index];
}

std::optional<int> SwatchSelection(HWND grid) {
    const SwatchSet* set = SetOf(grid);
    // SelectSwatch stores an index unchecked; one out of range reads back here as no selection.
    if (set == nullptr || set->selected < 0 || set->selected >= set->count) return std::nullopt;
    return set->selected;
}

// Sends no notification, so code can set the selection without the parent receiving a command.
void SelectSwatch(HWND grid, std::optional<int> index) {
    SwatchSet* set = SetOf(grid);
    const int value = index.value_or(-1);
    if (set == nullptr || set->selected == value) return;
    set->selected = value;
    InvalidateRect(grid, nullptr, FALSE);
}

std::optional<int> FindSwatch(HWND grid, COLORREF colour) {
    for (int i = 0; i < SwatchCount(grid); ++i)
        if (SwatchColour(grid, i) == colour) return i;
    return std::nullopt;
}

// Each swatch stands in its cell of the grid, 4 pixels in from the cell's
// sides and 3 from its top and bottom.
Box SwatchBox(HWND grid, int index) {
    RECT client;
    GetClientRect(grid, &client);
    // Rounds up to whole rows: 10 colours give 17 / 8 = 2.
    const int rows = (SwatchCount(grid) + kSwatchColumns - 1) / kSwatchColumns;
    const int cellWidth = client.right / kSwatchColumns;
    const int cellHeight = rows > 0 ? client.bottom / rows : client.bottom;
    const int left = (index % kSwatchColumns) * cellWidth;
    const int top = (index / kSwatchColumns) * cellHeight;
    // With 10 colours in a 200 by 40 client, cells are 25 by 20 and index 9 gets {29, 23, 46, 37}.
    return Box{left + 4, top + 3, left + cellWidth - 4, top + cellHeight - 3};
}

}  // namespace win16
