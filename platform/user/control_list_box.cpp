// The "ListBox" class: a column of text entries, one of which may be
// selected, drawn as on Windows 3.1 (white, the selection in the highlight
// colours, a dotted focus rectangle round it while the list has the focus).
// A click or a drag selects, a double click also tells the parent, the
// arrow, page, Home and End keys move the selection, and a letter jumps to
// the next entry that starts with it. With WS_VSCROLL, a list longer than
// the box shows a scroll bar along its right side, drawn and followed by the
// list itself: arrows scroll a line, the shaft a page, the thumb follows a
// drag. With LBS_NOTIFY the parent hears of a changed selection
// (LBN_SELCHANGE) and of a double click (LBN_DBLCLK); with LBS_SORT entries
// are kept in alphabetical order without regard to case.
#include <algorithm>
#include <any>
#include <cstring>

#include "win16.h"
#include "kernel/text.h"
#include "user/control.h"
#include "user/list_box_state.h"
#include "user/metrics.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

// Keeps a list of entries in a ListBoxState held by the window and turns messages into changes of
// it. ListBoxProcedure creates that state at WM_NCCREATE, drops it at WM_NCDESTROY and passes
// messages in between to OnMessage, which hands them to the edit, key, mouse and paint functions.
// Geometry is not stored: painting, hit testing and scrolling compute a fresh Layout from the
// client size, font, entries and top index, so that they agree. Changes must keep the selection at
// LB_ERR or a valid index, invalidate the window, and tell the parent last.
constexpr int kTextIndent = 2;

// Null when the window is gone or holds no list state, as before WM_NCCREATE and after
// WM_NCDESTROY. The pointer leads into the window object, so look it up again after a call that
// may destroy the window.
ListBoxState* StateOf(HWND hwnd) {
    Window* window = LookupWindow(hwnd);
    return window != nullptr ? std::any_cast<ListBoxState>(&window->builtinState) : nullptr;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

int Count(const ListBoxState& state) { return static_cast<int>(state.entries.size()); }

// Measures with the control's own font, so that rows follow WM_SETFONT. The result is always
// positive, because LayoutOf divides by it.
int ItemHeight(HWND hwnd) {
    const HDC hdc = GetDC(hwnd);
    const HGDIOBJ previous = SelectControlFont(hwnd, hdc);
    TEXTMETRIC metrics{};
    GetTextMetrics(hdc, &metrics);
    SelectObject(hdc, previous);
    ReleaseDC(hwnd, hdc);
    return metrics.tmHeight > 0 ? metrics.tmHeight : 16;
}

// Where the parts of the list box lie, in client coordinates, for its
// present size, entries and scroll position.
struct Layout {
    Box items;         // the entries' column
    int itemHeight = 16;
    int visible = 1;   // whole entries the column shows (at least one)
    int maxTop = 0;    // the highest top index that still fills the column
    bool hasBar = false;
    Box bar;           // the scroll bar, empty without one
    // The arrows and the thumb are filled in only when hasBar is true.
    Box upArrow;
    Box downArrow;
    Box thumb;
};

Layout LayoutOf(HWND hwnd, const ListBoxState& state) {
    Layout layout;
    RECT clientRect;
    GetClientRect(hwnd, &clientRect);
    const Box client = Box::FromRect(clientRect);
    layout.items = client;
    layout.itemHeight = ItemHeight(hwnd);
    // With 16-pixel rows, a height of 100 shows 6 whole entries, and 20 entries then give a maxTop
    // of 14.
    layout.visible = std::max(1, client.Height() / layout.itemHeight);
    layout.maxTop = std::max(0, Count(state) - layout.visible);
    // The bar also needs a box wider than itself, or no column would be left for the entries.
    layout.hasBar = (StyleOf(hwnd) & WS_VSCROLL) && Count(state) > layout.visible && client.Width() > kScrollArrowWidth;
    if (!layout.hasBar) return layout;
    layout.items.right = client.right - kScrollArrowWidth;
    layout.bar = Box{layout.items.right, client.top, client.right, client.bottom};
    // In a low box each arrow shrinks to half the height, so that the two do not overlap; the
    // shaft between them may then be empty.
    const int arrow = std::min<int>(kScrollArrowHeight, client.Height() / 2);
    layout.upArrow = Box{layout.bar.left, client.top, client.right, client.top + arrow};
    layout.downArrow = Box{layout.bar.left, client.bottom - arrow, client.right, client.bottom};
    const int shaft = layout.downArrow.top - layout.upArrow.bottom;
    const int thumbHeight = std::min<int>(kScrollArrowHeight, shaft);
    // The top index is scaled to the room the thumb can travel. With a shaft of 100, a thumb of
    // 20, top 7 and maxTop 14, the thumb stands 80 * 7 / 14 = 40 pixels below the up arrow.
    const int thumbTop =
        layout.upArrow.bottom + (layout.maxTop > 0 ? (shaft - thumbHeight) * state.top / layout.maxTop : 0);
    layout.thumb = Box{layout.bar.left, thumbTop, client.right, thumbTop + thumbHeight};
    return layout;
}

// With top 5 and 16-pixel rows, entry 7 starts 32 pixels down. An entry that is scrolled off gets
// a box outside the column, so callers choose which indexes to draw.
Box EntryBox(const Layout& layout, const ListBoxState& state, int index) {
    const int top = layout.items.top + (index - state.top) * layout.itemHeight;
    return Box{layout.items.left, top, layout.items.right, top + layout.itemHeight};
}

// The entry under a client point of the entries' column, or LB_ERR.
int EntryAt(const Layout& layout, const ListBoxState& state, POINT point) {
    // Must come before the division, which rounds toward zero: a point 3 pixels above the column
    // would give -3 / 16 = 0 and hit the top entry.
    if (point.y < layout.items.top) return LB_ERR;
    const int index = state.top + (point.y - layout.items.top) / layout.itemHeight;
    return index < Count(state) ? index : LB_ERR;
}

bool Contains(const Box& box, POINT point) { return box.Contains(point.x, point.y); }

// The words are taken as signed, because during a capture the pointer may be above or left of the
// client area: 0xFFFD means -3, not 65533.
POINT PointFrom(LPARAM lParam) {
    return POINT{static_cast<INT>(static_cast<short>(LOWORD(lParam))), static_cast<INT>(static_cast<short>(HIWORD(lParam)))};
}

// SendMessage returns only after the parent has acted, and the parent may have changed or
// destroyed the list by then. Callers therefore notify as their last step or look the state up
// again.
void Notify(HWND hwnd, INT code) {
    if (!(StyleOf(hwnd) & LBS_NOTIFY)) return;
    Window* window = LookupWindow(hwnd);
    if (window == nullptr || !window->IsChild()) return;
    SendMessage(window->parent, WM_COMMAND, window->id, MAKELPARAM(hwnd, static_cast<WORD>(code)));
}

// ---- Painting

void Fill(HDC hdc, const Box& box, COLORREF colour) {
    if (box.Empty()) return;
    const RECT rect = box.ToRect();
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void FrameBlack(HDC hdc, const Box& r) {
    const COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    Fill(hdc, Box{r.left, r.top, r.right, r.top + 1}, black);
    Fill(hdc, Box{r.left, r.bottom - 1, r.right, r.bottom}, black);
    Fill(hdc, Box{r.left, r.top, r.left + 1, r.bottom}, black);
    Fill(hdc, Box{r.right - 1, r.top, r.right, r.bottom}, black);
}

// A raised grey box with a black outline: the arrows and the thumb.
void PaintRaisedBox(HDC hdc, const Box& r) {
    FrameBlack(hdc, r);
    const Box face = r.Inflated(-1, -1);
    Fill(hdc, face, GetSysColor(COLOR_BTNFACE));
    // The highlight lines stop one pixel short, which leaves the upper right and lower left
    // corners to the shadow.
    Fill(hdc, Box{face.left, face.top, face.right - 1, face.top + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
    Fill(hdc, Box{face.left, face.top, face.left + 1, face.bottom - 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
    Fill(hdc, Box{face.left, face.bottom - 1, face.right, face.bottom}, GetSysColor(COLOR_BTNSHADOW));
    Fill(hdc, Box{face.right - 1, face.top, face.right, face.bottom}, GetSysColor(COLOR_BTNSHADOW));
}

// A black triangle pointing up or down, centred in the arrow box.
void PaintTriangle(HDC hdc, const Box& box, bool up) {
    constexpr int kRows = 4;
    const int centre = (box.left + box.right - 1) / 2;
    const int top = (box.top + box.bottom - kRows) / 2;
    for (int row = 0; row < kRows; ++row) {
        // For the up arrow the rows are 1, 3, 5 and 7 pixels wide from the top; for the down arrow
        // the same widths run in reverse.
        const int half = up ? row : kRows - 1 - row;
        Fill(hdc, Box{centre - half, top + row, centre + half + 1, top + row + 1}, GetSysColor(COLOR_BTNTEXT));
    }
}

void PaintScrollBar(HDC hdc, const Layout& layout) {
    Fill(hdc, layout.bar, GetSysColor(COLOR_SCROLLBAR));
    FrameBlack(hdc, layout.bar);
    PaintRaisedBox(hdc, layout.upArrow);
    PaintTriangle(hdc, layout.upArrow, true);
    PaintRaisedBox(hdc, layout.downArrow);
    PaintTriangle(hdc, layout.downArrow, false);
    // Without this test a thumb of no height would still leave a black line, since FrameBlack
    // draws its edges one pixel thick whatever the height.
    if (layout.thumb.bottom > layout.thumb.top) PaintRaisedBox(hdc, layout.thumb);
}

void PaintEntries(HWND hwnd, HDC hdc, const Layout& layout, const ListBoxState& state) {
    Fill(hdc, layout.items, GetSysColor(COLOR_WINDOW));
    const HGDIOBJ previousFont = SelectControlFont(hwnd, hdc);
    SetBkMode(hdc, TRANSPARENT);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // One row more than the whole ones is drawn, so that a partial entry shows at the foot: with
    // top 5 and 6 visible, entries 5 to 11.
    const int last = std::min(Count(state), state.top + layout.visible + 1);
    for (int index = state.top; index < last; ++index) {
        const Box row = EntryBox(layout, state, index);
        const bool selected = index == state.selection;
        if (selected) Fill(hdc, row, GetSysColor(COLOR_HIGHLIGHT));
        // Disabled wins over selected: the row keeps its highlight, but the text is grey.
        SetTextColor(hdc, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = Box{row.left + kTextIndent, row.top, row.right, row.bottom}.ToRect();
        const std::string& entry = state.entries[static_cast<std::size_t>(index)].text;
        DrawText(hdc, entry.c_str(), static_cast<INT>(entry.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(hdc, previousFont);
    if (GetFocus() == hwnd) {
        // Without a selection the focus rectangle goes round entry 0. It is left out when that
        // entry is not among the rows drawn, which also covers an empty list.
        const int caret = state.selection != LB_ERR ? state.selection : 0;
        if (caret >= state.top && caret < last) DrawDottedFocusRect(hdc, EntryBox(layout, state, caret));
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hwnd, &paint);
    // BeginPaint and EndPaint run even without a state, because otherwise the update region would
    // stay and WM_PAINT would keep coming.
    if (const ListBoxState* state = StateOf(hwnd)) {
        const Layout layout = LayoutOf(hwnd, *state);
        // The bar has to be painted before the clip is set, which would cut it away.
        if (layout.hasBar) PaintScrollBar(hdc, layout);
        // The column is clipped so that a half entry at its foot stays clear
        // of the scroll bar.
        const RECT column = layout.items.ToRect();
        IntersectClipRect(hdc, column.left, column.top, column.right, column.bottom);
        PaintEntries(hwnd, hdc, layout, *state);
    }
    EndPaint(hwnd, &paint);
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// ---- Changes

void SetTop(HWND hwnd, ListBoxState& state, int top) {
    // Callers may pass a place beyond either end, such as top - 1 at the top of the list; the
    // clamp settles it, and an unchanged place causes no repaint.
    const Layout layout = LayoutOf(hwnd, state);
    top = std::clamp(top, 0, layout.maxTop);
    if (top == state.top) return;
    state.top = top;
    Redraw(hwnd);
}

// Scrolls as little as shows the entry whole.
void ScrollIntoView(HWND hwnd, ListBoxState& state, int index) {
    // Clearing the selection passes LB_ERR, which leaves the scroll position alone.
    if (index < 0) return;
    const Layout layout = LayoutOf(hwnd, state);
    // With top 5 and 6 visible, index 3 gives top 3, and index 12 gives 12 - 6 + 1 = 7, which
    // makes it the last whole row.
    if (index < state.top) SetTop(hwnd, state, index);
    else if (index >= state.top + layout.visible) SetTop(hwnd, state, index - layout.visible + 1);
}

// Selects an entry (LB_ERR: none); true when the selection changed.
bool Select(HWND hwnd, ListBoxState& state, int index) {
    // The index is not checked here: callers pass LB_ERR or a valid one.
    if (index == state.selection) return false;
    state.selection = index;
    ScrollIntoView(hwnd, state, index);
    Redraw(hwnd);
    return true;
}

// For choices made by the user. LB_SETCURSEL calls Select directly, so a selection set by the
// program sends no LBN_SELCHANGE.
void SelectByUser(HWND hwnd, ListBoxState& state, int index) {
    if (Select(hwnd, state, index)) Notify(hwnd, LBN_SELCHANGE);
}

// Finds the first entry that sorts after the text, or the end, so that equal texts stay in order
// of arrival: "b" added to a, B, c goes to place 2. This relies on the entries being sorted
// already.
int SortedPlace(const ListBoxState& state, const std::string& text) {
    const auto place = std::find_if(state.entries.begin(), state.entries.end(), [&](const ListBoxEntry& entry) {
        return CompareIgnoringCase(text, entry.text) < 0;
    });
    return static_cast<int>(place - state.entries.begin());
}

LRESULT Insert(HWND hwnd, ListBoxState& state, int index, LPARAM lParam) {
    const char* text = PTR_FROM_LPARAM(const char*, lParam);
    // An index outside the list, such as -1, appends.
    if (index < 0 || index > Count(state)) index = Count(state);
    state.entries.insert(state.entries.begin() + index, ListBoxEntry{text != nullptr ? text : "", 0});
    // The selection stays with its entry, not its index: an insertion at 1 moves a selection of 3
    // to 4.
    if (state.selection != LB_ERR && state.selection >= index) ++state.selection;
    Redraw(hwnd);
    return index;
}

LRESULT Delete(HWND hwnd, ListBoxState& state, int index) {
    if (index < 0 || index >= Count(state)) return LB_ERR;
    state.entries.erase(state.entries.begin() + index);
    // Deleting the selected entry leaves none selected and does not notify the parent.
    if (state.selection == index) state.selection = LB_ERR;
    else if (state.selection > index) --state.selection;
    // One entry fewer can lower maxTop: with 6 visible and top 14, going from 20 entries to 19
    // brings top to 13. The layout must be computed after the erase.
    state.top = std::clamp(state.top, 0, LayoutOf(hwnd, state).maxTop);
    Redraw(hwnd);
    return Count(state);
}

LRESULT CopyText(const ListBoxState& state, int index, LPARAM lParam) {
    if (index < 0 || index >= Count(state)) return LB_ERR;
    const std::string& text = state.entries[static_cast<std::size_t>(index)].text;
    if (char* buffer = PTR_FROM_LPARAM(char*, lParam)) {
        // The closing zero is copied too, so the caller's buffer needs one byte more than
        // LB_GETTEXTLEN reports.
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    }
    return static_cast<LRESULT>(text.size());
}

// ---- Keyboard

int KeyTarget(const Layout& layout, const ListBoxState& state, WPARAM key) {
    const int current = state.selection;
    const int last = Count(state) - 1;
    switch (key) {
    case VK_UP: return current == LB_ERR ? 0 : current - 1;
    case VK_DOWN: return current == LB_ERR ? 0 : current + 1;
    case VK_PRIOR: return (current == LB_ERR ? 0 : current) - (layout.visible - 1);
    // A page is one row less than the box shows: with 6 visible, Page Down takes entry 2 to 7.
    // OnKey limits a target past the end to the last entry.
    case VK_NEXT: return (current == LB_ERR ? 0 : current) + (layout.visible - 1);
    case VK_HOME: return 0;
    case VK_END: return last;
    // Tells OnKey to leave the key alone. LB_ERR itself would not do, as Up at entry 0 also gives
    // -1, which OnKey clamps to 0.
    default: return LB_ERR - 1;
    }
}

void OnKey(HWND hwnd, ListBoxState& state, WPARAM key) {
    // An empty list would give std::clamp an upper bound of -1, below its lower one.
    if (state.entries.empty()) return;
    const int target = KeyTarget(LayoutOf(hwnd, state), state, key);
    if (target < LB_ERR) return;
    SelectByUser(hwnd, state, std::clamp(target, 0, Count(state) - 1));
}

// A letter selects the next entry that starts with it, going round.
void OnCharacter(HWND hwnd, ListBoxState& state, WPARAM character) {
    // Control characters, such as those of Enter and Backspace, lie below the space and select
    // nothing.
    if (character < ' ' || state.entries.empty()) return;
    const char wanted[2] = {static_cast<char>(character), '\0'};
    const int count = Count(state);
    for (int step = 1; step <= count; ++step) {
        // Starts one past the selection and tries the selection itself last. With 5 entries and
        // entry 3 selected the order is 4, 0, 1, 2, 3; with none selected it begins at 0.
        const int index = ((state.selection == LB_ERR ? -1 : state.selection) + step + count) % count;
        const std::string& text = state.entries[static_cast<std::size_t>(index)].text;
        if (!text.empty() && CompareIgnoringCase(text.substr(0, 1), wanted) == 0) {
            SelectByUser(hwnd, state, index);
            return;
        }
    }
}

// ---- Mouse

void ScrollBarPress(HWND hwnd, ListBoxState& state, const Layout& layout, POINT point) {
    // The arrows and the shaft scroll once for a press; only the thumb takes the capture, since it
    // alone goes on with the mouse moves.
    if (Contains(layout.upArrow, point)) SetTop(hwnd, state, state.top - 1);
    else if (Contains(layout.downArrow, point)) SetTop(hwnd, state, state.top + 1);
    else if (Contains(layout.thumb, point)) {
        state.drag = ListBoxDrag::Thumb;
        // Remembers how far down the thumb it was gripped, so that it does not jump to the pointer
        // on the first move.
        state.thumbGrip = point.y - layout.thumb.top;
        SetCapture(hwnd);
    } else if (point.y < layout.thumb.top) SetTop(hwnd, state, state.top - (layout.visible - 1));
    else SetTop(hwnd, state, state.top + (layout.visible - 1));
}

// The thumb follows the pointer; the list scrolls to the entry its place stands for.
void FollowThumb(HWND hwnd, ListBoxState& state, POINT point) {
    const Layout layout = LayoutOf(hwnd, state);
    const int travel = (layout.downArrow.top - layout.upArrow.bottom) - (layout.thumb.bottom - layout.thumb.top);
    // With no room to travel there is nothing to follow, and the division below would be by zero.
    if (travel <= 0) return;
    const int offset = std::clamp(point.y - state.thumbGrip - layout.upArrow.bottom, 0, travel);
    // Adding half the travel rounds to the nearest entry: with a travel of 80 and maxTop 14, an
    // offset of 38 gives (532 + 40) / 80 = 7, where plain division would give 6.
    SetTop(hwnd, state, (offset * layout.maxTop + travel / 2) / travel);
}

// While the button is held in the column, the entry under the pointer is
// selected; above or below the column the list scrolls toward it.
void FollowSelection(HWND hwnd, ListBoxState& state, POINT point) {
    if (state.entries.empty()) return;
    const Layout layout = LayoutOf(hwnd, state);
    int index = EntryAt(layout, state, point);
    // Above the column the entry before the top one is chosen, below it the first that is not
    // wholly shown, and Select brings it into view, so each mouse move scrolls one row. Blank
    // space under a short list changes nothing.
    if (point.y < layout.items.top) index = state.top - 1;
    else if (point.y >= layout.items.top + layout.visible * layout.itemHeight) index = state.top + layout.visible;
    else if (index == LB_ERR) return;
    SelectByUser(hwnd, state, std::clamp(index, 0, Count(state) - 1));
}

// The parent hears of the press last: what it does may take the list away.
void OnButtonDown(HWND hwnd, LPARAM lParam, bool doubleClick) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    // Looked up only after SetFocus, because the LBN_SETFOCUS it causes may lead the parent to
    // destroy the list.
    ListBoxState* state = StateOf(hwnd);
    if (state == nullptr) return;
    const POINT point = PointFrom(lParam);
    const Layout layout = LayoutOf(hwnd, *state);
    if (layout.hasBar && Contains(layout.bar, point)) {
        ScrollBarPress(hwnd, *state, layout, point);
        return;
    }
    const int index = EntryAt(layout, *state, point);
    if (index == LB_ERR) return;
    // Select is used rather than SelectByUser so that the drag and the capture are in place before
    // the parent hears of the change. A double click starts no drag.
    const bool changed = Select(hwnd, *state, index);
    if (!doubleClick) {
        state->drag = ListBoxDrag::Selecting;
        SetCapture(hwnd);
    }
    if (changed) Notify(hwnd, LBN_SELCHANGE);
    // The LBN_SELCHANGE just sent may have taken the list away, so the state is looked up again.
    if (doubleClick && StateOf(hwnd) != nullptr) Notify(hwnd, LBN_DBLCLK);
}

// Runs at the button's release and at the loss of focus, even with no drag going on. The capture
// is released only if this list holds it, so another window's capture is left alone.
void EndDrag(HWND hwnd, ListBoxState& state) {
    state.drag = ListBoxDrag::None;
    if (GetCapture() == hwnd) ReleaseCapture();
}

LRESULT OnMessage(HWND hwnd, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = static_cast<INT>(wParam);
    switch (message) {
    case LB_ADDSTRING: {
        const char* text = PTR_FROM_LPARAM(const char*, lParam);
        const int place = (StyleOf(hwnd) & LBS_SORT) ? SortedPlace(state, text != nullptr ? text : "") : Count(state);
        return Insert(hwnd, state, place, lParam);
    }
    // Takes the place it is given even with LBS_SORT; only LB_ADDSTRING looks for the sorted one.
    case LB_INSERTSTRING: return Insert(hwnd, state, index, lParam);
    case LB_DELETESTRING: return Delete(hwnd, state, index);
    case LB_RESETCONTENT:
        state.entries.clear();
        state.selection = LB_ERR;
        state.top = 0;
        Redraw(hwnd);
        return 0;
    case LB_SETCURSEL:
        // LB_ERR is let through to clear the selection, and LB_ERR is then also the result, the
        // same as for a refused index.
        if (index < LB_ERR || index >= Count(state)) return LB_ERR;
        Select(hwnd, state, index);
        return index;
    case LB_GETCURSEL: return state.selection;
    case LB_GETTEXT: return CopyText(state, index, lParam);
    case LB_GETTEXTLEN:
        return index >= 0 && index < Count(state) ? static_cast<LRESULT>(state.entries[static_cast<std::size_t>(index)].text.size())
                                                  : LRESULT{LB_ERR};
    case LB_GETCOUNT: return Count(state);
    case LB_GETTOPINDEX: return state.top;
    case LB_SETTOPINDEX:
        // Index 0 is accepted even for an empty list. SetTop may settle lower than asked: with
        // maxTop 14, index 18 gives top 14.
        if (index < 0 || index >= std::max(1, Count(state))) return LB_ERR;
        SetTop(hwnd, state, index);
        return 0;
    case LB_GETITEMDATA:
        return index >= 0 && index < Count(state) ? static_cast<LRESULT>(state.entries[static_cast<std::size_t>(index)].data)
                                                  : LRESULT{LB_ERR};
    case LB_SETITEMDATA:
        if (index < 0 || index >= Count(state)) return LB_ERR;
        state.entries[static_cast<std::size_t>(index)].data = static_cast<DWORD>(lParam);
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, since painting fills the column and the bar, which
        // together cover the client area.
        return 1;
    case WM_SIZE:
        // A taller box lowers maxTop: with 20 entries, growing from 6 visible to 10 brings top 14
        // back to 10.
        state.top = std::clamp(state.top, 0, LayoutOf(hwnd, state).maxTop);
        Redraw(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(hwnd, lParam, message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        if (state.drag == ListBoxDrag::Selecting) FollowSelection(hwnd, state, PointFrom(lParam));
        else if (state.drag == ListBoxDrag::Thumb) FollowThumb(hwnd, state, PointFrom(lParam));
        return 0;
    case WM_LBUTTONUP:
        EndDrag(hwnd, state);
        return 0;
    case WM_KEYDOWN:
        OnKey(hwnd, state, wParam);
        return 0;
    case WM_CHAR:
        OnCharacter(hwnd, state, wParam);
        return 0;
    case WM_SETFOCUS:
        Redraw(hwnd);
        Notify(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // The drag is ended and the repaint requested before the parent is told, as the state may
        // be gone afterwards.
        EndDrag(hwnd, state);
        Redraw(hwnd);
        Notify(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        // Keeps the dialog manager from using the arrows to move between controls and the letters
        // as mnemonics.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT ListBoxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT common = 0;
    // WM_SETTEXT skips the shared handling and its repaint, because the list draws its entries and
    // not the window text.
    if (message != WM_SETTEXT && HandleCommonControlMessage(hwnd, message, wParam, lParam, common)) return common;
    Window* window = LookupWindow(hwnd);
    if (window == nullptr) return 0;
    // Must come before the lookup below, so that WM_NCCREATE already finds a state.
    if (message == WM_NCCREATE) window->builtinState = ListBoxState{};
    // With the state gone, WM_NCDESTROY and whatever follows it go to DefWindowProc.
    if (message == WM_NCDESTROY) window->builtinState.reset();
    ListBoxState* state = StateOf(hwnd);
    if (state == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
    return OnMessage(hwnd, *state, message, wParam, lParam);
}

}  // namespace win16
