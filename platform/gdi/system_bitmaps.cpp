#include "gdi/system_bitmaps.h"

#include "win16/gdi.h"

namespace win16 {
namespace {

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kFace = 0xC0C0C0, kShadow = 0x808080;

enum class Direction { Up, Down, Left, Right };

void Fill(Surface& s, int left, int top, int right, int bottom, std::uint32_t pixel) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) s.Row(y)[x] = pixel;
}

// A grey 3-D button face: one-pixel highlight at the top and left, a
// two-pixel shadow at the bottom and right, over [left, right) x [top, bottom).
void RaisedFace(Surface& s, int left, int top, int right, int bottom) {
    Fill(s, left, top, right, bottom, kFace);
    Fill(s, left, top, right - 1, top + 1, kWhite);
    Fill(s, left, top, left + 1, bottom - 1, kWhite);
    Fill(s, left, bottom - 2, right, bottom, kShadow);
    Fill(s, right - 2, top, right, bottom, kShadow);
    Fill(s, left + 1, bottom - 2, left + 2, bottom - 1, kFace);
    Fill(s, right - 2, top + 1, right - 1, top + 2, kFace);
}

// A solid black triangle whose rows grow by two pixels, `rows` rows tall,
// with its tip at (tipX, tipY) and pointing up or down.
void Triangle(Surface& s, int tipX, int tipY, int rows, Direction direction) {
    for (int i = 0; i < rows; ++i) {
        const int y = direction == Direction::Up ? tipY + i : tipY - i;
        Fill(s, tipX - i, y, tipX + i + 1, y + 1, kBlack);
    }
}

// A scroll-bar arrow: a raised grey square in a black frame with a solid
// black arrow, a triangle on a short stem, as Windows 3.1 draws it. The
// arrow is laid out in a 7 x 7 cell for the up direction and turned.
bool UpArrowCell(int u, int v) {
    if (v < 4) return u >= 3 - v && u <= 3 + v;
    return u >= 2 && u <= 4;
}

Surface Arrow(Direction direction) {
    constexpr int kCell = 7, kCellOrigin = 4;
    Surface s(kScrollArrowSize, kScrollArrowSize, kBlack);
    RaisedFace(s, 1, 1, kScrollArrowSize - 1, kScrollArrowSize - 1);
    for (int v = 0; v < kCell; ++v) {
        for (int u = 0; u < kCell; ++u) {
            if (!UpArrowCell(u, v)) continue;
            int x = u, y = v;
            switch (direction) {
                case Direction::Up: break;
                case Direction::Down: y = kCell - 1 - v; break;
                case Direction::Left: x = v; y = u; break;
                case Direction::Right: x = kCell - 1 - v; y = u; break;
            }
            s.Row(kCellOrigin + y)[kCellOrigin + x] = kBlack;
        }
    }
    return s;
}

// A caption button: a black separator line at its left, then a raised face.
Surface CaptionButton(int id) {
    Surface s(kCaptionButtonSize, kCaptionButtonSize, kFace);
    Fill(s, 0, 0, 1, kCaptionButtonSize, kBlack);
    RaisedFace(s, 1, 0, kCaptionButtonSize, kCaptionButtonSize);
    const int centre = 8;
    if (id == OBM_REDUCE) Triangle(s, centre, 10, 4, Direction::Down);
    if (id == OBM_ZOOM) Triangle(s, centre, 6, 4, Direction::Up);
    if (id == OBM_RESTORE) {
        Triangle(s, centre, 3, 4, Direction::Up);
        Triangle(s, centre, 12, 4, Direction::Down);
    }
    return s;
}

// The system-menu box: a grey square with a white bar, outlined in black and
// shadowed, like a space bar; a black separator at its right.
Surface SystemMenuBox() {
    Surface s(kCaptionButtonSize, kCaptionButtonSize, kFace);
    Fill(s, kCaptionButtonSize - 1, 0, kCaptionButtonSize, kCaptionButtonSize, kBlack);
    Fill(s, 3, 7, 14, 11, kBlack);
    Fill(s, 4, 8, 13, 10, kWhite);
    Fill(s, 4, 11, 15, 12, kShadow);
    Fill(s, 14, 8, 15, 12, kShadow);
    return s;
}

Surface CheckMark() {
    Surface s(12, 12, kWhite);
    for (int i = 0; i < 3; ++i) Fill(s, 1 + i, 5 + i, 2 + i, 8 + i, kBlack);
    for (int i = 0; i < 7; ++i) Fill(s, 4 + i, 7 - i, 5 + i, 10 - i, kBlack);
    return s;
}

Bitmap FromSurface(const Surface& picture) {
    Bitmap bitmap(picture.Width(), picture.Height(), 32);
    bitmap.surface = picture;
    return bitmap;
}

}  // namespace

std::optional<Bitmap> DrawSystemBitmap(int id) {
    switch (id) {
        case OBM_UPARROW: return FromSurface(Arrow(Direction::Up));
        case OBM_DNARROW: return FromSurface(Arrow(Direction::Down));
        case OBM_LFARROW: return FromSurface(Arrow(Direction::Left));
        case OBM_RGARROW: return FromSurface(Arrow(Direction::Right));
        case OBM_REDUCE:
        case OBM_ZOOM:
        case OBM_RESTORE: return FromSurface(CaptionButton(id));
        case OBM_CLOSE: return FromSurface(SystemMenuBox());
        case OBM_CHECK: return FromSurface(CheckMark());
        default: return std::nullopt;
    }
}

}  // namespace win16
