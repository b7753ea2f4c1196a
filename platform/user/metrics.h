// The system metrics of the simulated display.
#pragma once

#include "win16/types.h"

namespace win16 {

// Fixes the sizes of window parts, icons and scroll arrows, and the double-click limits, as
// compile-time constants in pixels, so that drawing, layout and hit testing can share one set of
// numbers.
constexpr INT kCaptionHeight = 20;
constexpr INT kMenuHeight = 18;
constexpr INT kBorderWidth = 1;
constexpr INT kBorderHeight = 1;
constexpr INT kFrameWidth = 4;
constexpr INT kFrameHeight = 4;
constexpr INT kDialogFrameWidth = 4;
constexpr INT kDialogFrameHeight = 4;
constexpr INT kCaptionBoxWidth = 18;
constexpr INT kCaptionBoxHeight = 18;
constexpr INT kIconWidth = 32;
constexpr INT kIconHeight = 32;
constexpr INT kIconSpacingX = 72;
constexpr INT kIconSpacingY = 64;
constexpr INT kDoubleClickWidth = 4;
constexpr INT kDoubleClickHeight = 4;
// In milliseconds, unlike the measures around it.
constexpr UINT kDoubleClickTime = 500;
constexpr INT kScrollArrowWidth = 17;
constexpr INT kScrollArrowHeight = 17;

}  // namespace win16
