// What the platform's controls ("button", "static", "ListBox") share: their procedures
// and the drawing helpers that more than one of them uses.
#pragma once

#include "gdi/box.h"
#include "win16/user.h"

namespace win16 {

LRESULT ButtonProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The controls keep the font of WM_SETFONT in the word at this offset of
// their extra bytes; 0 means the system font.
constexpr INT kControlFontOffset = 0;
constexpr INT kButtonStateOffset = 2;
constexpr INT kStaticIconOffset = 2;
constexpr INT kControlExtraBytes = 4;

// Selects the control's font into `hdc` and returns the previous one.
HGDIOBJ SelectControlFont(HWND control, HDC hdc);
// What every control does alike with its enabling, text and font: true
// when `message` was one of those, with the result in `result`.
bool HandleCommonControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// A dotted rectangle one pixel wide, drawn by inverting, so that drawing it
// twice takes it away.
void DrawDottedFocusRect(HDC hdc, const Box& box);

}  // namespace win16
