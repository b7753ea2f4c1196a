// Windows that paint their client areas in one solid colour each, and a
// check of the screen against the window state: the picture a person sees
// must be the one the stacking order and the rectangles describe.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "win16.h"

namespace win16::testing {

// Registers class "Colour" once per desktop: WM_PAINT fills the update area
// with the colour kept in the window's first four extra bytes, and nothing
// else ever draws in the client area (the background is not erased).
void RegisterColourClass();
HWND CreateColourWindow(const char* title, COLORREF colour, RECT rect, DWORD style = WS_OVERLAPPEDWINDOW,
                        DWORD exStyle = 0, HWND owner = 0);
COLORREF ColourOf(HWND hwnd);

// Checks every pixel of the screen (0x00RRGGBB, row by row) against the
// state dump. The front-most visible top-level window whose rectangle (or
// icon title) holds a pixel decides it: inside the client rectangle of a
// window that is not an icon the pixel has the window's colour (its first
// four extra bytes); in its frame, icon or icon title it has no other
// window's colour; outside every window it has the desktop's colour.
// Returns the first pixel that breaks this, described, or an empty text.
std::string CheckScreenTruth(const nlohmann::json& dump, const std::uint32_t* pixels);
// The same for the running desktop, as its dump describes it now.
std::string CheckScreenTruth();

}  // namespace win16::testing
