// The swatch grid of the colour dialog: a control that shows up to 48
// colours in rows of 8, one of them selected, chosen with the mouse or the
// arrow keys. It tells its parent through WM_COMMAND with its id and
// MAKELONG(hwnd, kSwatchSelected or kSwatchChosen).
#pragma once

#include <optional>
#include <span>

#include "gdi/box.h"
#include "win16/user.h"

namespace win16 {

constexpr char kSwatchClassName[] = "ColorSwatches";
constexpr WORD kSwatchSelected = 1;  // the selection moved
constexpr WORD kSwatchChosen = 2;    // a double click: select and accept
constexpr int kSwatchColumns = 8;
constexpr int kMaximumSwatches = 48;

// The colours and the selection a grid shows. The record lives in low
// memory, owned by whoever made the grid; the grid keeps its address in its
// extra bytes.
struct SwatchSet {
    int count = 0;
    int selected = -1;  // -1 for none
    COLORREF colours[kMaximumSwatches] = {};
};

// Registers the class on the running desktop once.
void EnsureSwatchClass();

// Gives the grid its record and the colours to show in it.
void AttachSwatches(HWND grid, SwatchSet* set, std::span<const COLORREF> colours);
COLORREF SwatchColour(HWND grid, int index);
int SwatchCount(HWND grid);
// The selected swatch, or nothing.
std::optional<int> SwatchSelection(HWND grid);
void SelectSwatch(HWND grid, std::optional<int> index);
// The first swatch of that colour, or nothing.
std::optional<int> FindSwatch(HWND grid, COLORREF colour);
// The swatch's rectangle in the grid's client coordinates.
Box SwatchBox(HWND grid, int index);

}  // namespace win16
