// The system's own bitmaps in the Windows 3.1 look: the scroll-bar arrows
// (OBM_UPARROW and friends, 17 x 17), the caption buttons (OBM_REDUCE,
// OBM_ZOOM, OBM_RESTORE, 18 x 18), the system-menu box (OBM_CLOSE) and the
// menu check mark. They are drawn here rather than stored.
#pragma once

#include <optional>

#include "gdi/objects.h"

namespace win16 {

constexpr int kScrollArrowSize = 17;
constexpr int kCaptionButtonSize = 18;

std::optional<Bitmap> DrawSystemBitmap(int id);

}  // namespace win16
