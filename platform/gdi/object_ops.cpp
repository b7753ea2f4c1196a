// Creating, selecting, describing and deleting drawing objects and DCs.
#include <algorithm>
#include <cstring>

#include "gdi/dc_access.h"
#include "gdi/dib.h"
#include "gdi/operations.h"
#include "gdi/system_bitmaps.h"

namespace win16::gdi {
namespace {

// Colour bitmaps are kept at this depth whatever they were made from, so GetObject reports 32 for
// one built from 24-bit data.
constexpr int kScreenBitsPerPixel = 32;

// Whether any DC holds `object`, now or in a state SaveDC kept. Such an
// object can be neither deleted nor (for a bitmap) selected elsewhere.
bool HeldByAnyDc(Graphics& g, WORD object, HDC except = 0) {
    // `except` leaves one DC out of the search, so that SelectObject can put a bitmap back into
    // the DC that already holds it.
    bool held = false;
    auto holds = [&](const DcAttributes& a) {
        return a.pen == object || a.brush == object || a.font == object || a.bitmap == object;
    };
    g.handles().ForEachDeviceContext([&](WORD handle, DeviceContext& dc) {
        if (handle == except) return;
        if (holds(dc.attributes())) held = true;
        for (const DcAttributes& saved : dc.saved())
            if (holds(saved)) held = true;
    });
    return held;
}

// The default bitmap has no stock index and is compared separately. Unfilled stock slots hold 0,
// so 0 would match here; DeleteObject has already turned it away by then.
bool IsStock(Graphics& g, WORD object) {
    for (int i = 0; i <= SYSTEM_FIXED_FONT; ++i)
        if (g.StockObject(i) == object) return true;
    return object == g.DefaultBitmap();
}

template <typename Record>
INT CopyRecord(const Record& record, INT size, void* buffer) {
    // A null buffer asks for the size needed. Otherwise a short buffer gets the first `size` bytes
    // of the record, and a size of 0 or less copies nothing.
    if (!buffer) return sizeof(Record);
    const INT copied = static_cast<INT>(std::min<int>(size, sizeof(Record)));
    if (copied <= 0) return 0;
    std::memcpy(buffer, &record, copied);
    return copied;
}

HBITMAP InsertBitmap(Graphics& g, Bitmap bitmap) { return g.handles().Insert(std::move(bitmap), Counted::Yes); }

// Pixels of a device-dependent bitmap as CreateBitmap receives them: rows
// top first, each padded to a 16-bit boundary.
void ReadDeviceBits(Bitmap& bitmap, const std::uint8_t* bits, int bitsPerPixel) {
    const int width = bitmap.surface.Width();
    // 17 pixels at 1 bit take 4 bytes a row; 3 pixels at 24 bits take 9 bytes, padded to 10.
    // `bits` has to hold this many bytes for each row.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bitsPerPixel + 15) / 16) * 2;
    for (int y = 0; y < bitmap.surface.Height(); ++y) {
        const std::uint8_t* row = bits + stride * y;
        std::uint32_t* out = bitmap.surface.Row(y);
        for (int x = 0; x < width; ++x) {
            // A set bit is white, with the leftmost pixel in the top bit. In the colour formats
            // the low byte is blue, and the fourth byte of a 32-bit pixel is dropped.
            if (bitsPerPixel == 1)
                out[x] = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? kWhitePixel : kBlackPixel;
            else if (bitsPerPixel == 24)
                out[x] = row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
            else
                out[x] = (row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16));
        }
    }
}

}  // namespace

HDC CreateCompatibleDC(Graphics& g, HDC hdc) {
    // A handle of 0 is accepted. Any other has to name a DC, but nothing is taken over from it.
    if (hdc && !g.handles().Get<DeviceContext>(hdc)) return 0;
    DeviceContext dc(DcTarget::Memory);
    dc.attributes().pen = g.StockObject(BLACK_PEN);
    dc.attributes().brush = g.StockObject(WHITE_BRUSH);
    dc.attributes().font = g.StockObject(SYSTEM_FONT);
    dc.attributes().bitmap = g.DefaultBitmap();
    return g.handles().Insert(std::move(dc), Counted::Yes);
}

BOOL DeleteDC(Graphics& g, HDC hdc) {
    DeviceContext* dc = g.handles().Get<DeviceContext>(hdc);
    // Screen DCs belong to USER, which releases them with ReleaseDC.
    if (!dc || dc->target() != DcTarget::Memory) return FALSE;
    // Objects still selected into the DC are not deleted with it. They only stop being held, so
    // DeleteObject can then remove them.
    return g.handles().Remove(hdc);
}

INT SaveDC(Graphics& g, HDC hdc) {
    DeviceContext* dc = g.handles().Get<DeviceContext>(hdc);
    return dc ? static_cast<INT>(dc->Save()) : 0;
}

BOOL RestoreDC(Graphics& g, HDC hdc, INT level) {
    DeviceContext* dc = g.handles().Get<DeviceContext>(hdc);
    // The handles in a saved state are still valid here, because HeldByAnyDc searches saved states
    // too and so keeps those objects from being deleted.
    return dc && dc->Restore(level);
}

INT GetDeviceCaps(Graphics& g, HDC hdc, INT capability) {
    auto view = FindDc(g, hdc);
    if (!view) return 0;
    switch (capability) {
        // The sizes are those of the screen even for a memory DC, whatever the size of its bitmap.
        case HORZRES: return static_cast<INT>(g.Width());
        case VERTRES: return static_cast<INT>(g.Height());
        case BITSPIXEL: return view->monochrome ? 1 : kScreenBitsPerPixel;
        case PLANES: return 1;
        case NUMCOLORS: return view->monochrome ? 2 : -1;
        // At 96 pixels to the inch, a 12-point height comes to 12 * 96 / 72 = 16 pixels.
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        default: return 0;
    }
}

HGDIOBJ GetStockObject(Graphics& g, INT index) { return g.StockObject(index); }

HPEN CreatePen(Graphics& g, INT style, INT width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
    // A width of 0 or less becomes 1. The mask drops the top byte of the COLORREF, which is not
    // part of the colour: 0x02123456 is used as 0x123456.
    return g.handles().Insert(Pen{style, std::max<int>(1, width), PixelFromColor(color & 0xFFFFFF)},
                              Counted::Yes);
}

HPEN CreatePenIndirect(Graphics& g, const LOGPEN* pen) {
    // Only the x of lopnWidth counts; GetObject reports y as 0.
    return pen ? CreatePen(g, static_cast<INT>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : 0;
}

HBRUSH CreateSolidBrush(Graphics& g, COLORREF color) {
    return g.handles().Insert(Brush{BS_SOLID, PixelFromColor(color & 0xFFFFFF)}, Counted::Yes);
}

HBRUSH CreateBrushIndirect(Graphics& g, const LOGBRUSH* brush) {
    if (!brush) return 0;
    // The hatch number is checked only for hatched brushes, since BrushPattern ignores it for the
    // other styles.
    if (brush->lbStyle == BS_HATCHED && (brush->lbHatch < kHatchHorizontal || brush->lbHatch > kHatchDiagonalCross))
        return 0;
    if (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL && brush->lbStyle != BS_HATCHED) return 0;
    return g.handles().Insert(Brush{brush->lbStyle, PixelFromColor(brush->lbColor & 0xFFFFFF), brush->lbHatch},
                              Counted::Yes);
}

HFONT CreateFontIndirect(Graphics& g, const LOGFONT* font) {
    if (!font) return 0;
    Font record{*font, nullptr};
    // The caller's name may fill the whole array without a terminator, so the last byte of the
    // copy is forced to zero. No font file is looked up here.
    record.request.lfFaceName[LF_FACESIZE - 1] = '\0';
    return g.handles().Insert(std::move(record), Counted::Yes);
}

HBITMAP CreateCompatibleBitmap(Graphics& g, HDC hdc, INT width, INT height) {
    auto view = FindDc(g, hdc);
    if (!view || width <= 0 || height <= 0) return 0;
    // The depth comes from what the DC draws on now. A new memory DC holds the 1 x 1 monochrome
    // bitmap, so asking with it gives a monochrome bitmap; a screen DC gives a colour one.
    return InsertBitmap(g, Bitmap(width, height, view->monochrome ? 1 : kScreenBitsPerPixel));
}

HBITMAP CreateBitmap(Graphics& g, INT width, INT height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1) return 0;
    if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) return 0;
    Bitmap bitmap(width, height, bitsPerPixel == 1 ? 1 : kScreenBitsPerPixel);
    // With null bits the surface keeps the contents its constructor gave it.
    if (bits) ReadDeviceBits(bitmap, static_cast<const std::uint8_t*>(bits), bitsPerPixel);
    return InsertBitmap(g, std::move(bitmap));
}

HBITMAP CreateBitmapFromFile(Graphics& g, std::span<const std::uint8_t> bytes) {
    auto dib = DecodeBmpFile(bytes);
    if (!dib) return 0;
    Bitmap bitmap(dib->width, dib->height, dib->blackAndWhite ? 1 : kScreenBitsPerPixel);
    // Copied row by row, because a surface finds its rows through Row and they need not lie end to
    // end as the decoded pixels do.
    for (int y = 0; y < dib->height; ++y)
        std::copy_n(dib->pixels.begin() + static_cast<std::ptrdiff_t>(y) * dib->width, dib->width,
                    bitmap.surface.Row(y));
    return InsertBitmap(g, std::move(bitmap));
}

// Each call makes a new counted bitmap that the caller deletes with DeleteObject, unlike
// SystemPicture, which keeps one copy for itself.
HBITMAP LoadSystemBitmap(Graphics& g, WORD id) {
    auto bitmap = DrawSystemBitmap(id);
    return bitmap ? InsertBitmap(g, std::move(*bitmap)) : 0;
}

// Returns the handle that was selected before, so that the caller can put it back later. DCs and
// icons cannot be selected and give 0.
HGDIOBJ SelectObject(Graphics& g, HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = g.handles().Get<DeviceContext>(hdc);
    GdiObject* found = g.handles().Find(object);
    if (!dc || !found) return 0;
    DcAttributes& a = dc->attributes();
    auto swap = [](HANDLE& slot, HANDLE value) { return std::exchange(slot, value); };
    if (std::holds_alternative<Pen>(*found)) return swap(a.pen, object);
    if (std::holds_alternative<Brush>(*found)) return swap(a.brush, object);
    if (std::holds_alternative<Font>(*found)) return swap(a.font, object);
    // Here the result is the one SelectClipRgn gives, not an earlier handle.
    if (std::holds_alternative<RegionObject>(*found)) return static_cast<HGDIOBJ>(SelectClipRgn(g, hdc, object));
    if (std::holds_alternative<Bitmap>(*found)) {
        // A bitmap lives in one memory DC at a time; the default bitmap is
        // the exception, since every new memory DC starts with it.
        if (dc->target() != DcTarget::Memory) return 0;
        if (object != g.DefaultBitmap() && HeldByAnyDc(g, object, hdc)) return 0;
        return swap(a.bitmap, object);
    }
    return 0;
}

// The stock test has to come before the search of the DCs: a new DC holds stock objects, and
// deleting one would otherwise return FALSE. DCs are left to DeleteDC and icons to DestroyIcon.
BOOL DeleteObject(Graphics& g, HGDIOBJ object) {
    GdiObject* found = g.handles().Find(object);
    if (!found || std::holds_alternative<DeviceContext>(*found) || std::holds_alternative<Icon>(*found))
        return FALSE;
    // Deleting a stock object is allowed and does nothing.
    if (IsStock(g, object)) return TRUE;
    if (HeldByAnyDc(g, object)) return FALSE;
    return g.handles().Remove(object);
}

INT GetObject(Graphics& g, HGDIOBJ object, INT size, void* buffer) {
    GdiObject* found = g.handles().Find(object);
    if (!found) return 0;
    if (const Pen* pen = std::get_if<Pen>(found)) {
        LOGPEN record{static_cast<UINT>(pen->style), {static_cast<INT>(pen->width), 0}, ColorFromPixel(pen->pixel)};
        return CopyRecord(record, size, buffer);
    }
    if (const Brush* brush = std::get_if<Brush>(found)) {
        LOGBRUSH record{static_cast<UINT>(brush->style), ColorFromPixel(brush->pixel), static_cast<INT>(brush->hatch)};
        return CopyRecord(record, size, buffer);
    }
    // This is the request as the program made it, not the face that was matched to it.
    if (const Font* font = std::get_if<Font>(found)) return CopyRecord(font->request, size, buffer);
    if (const Bitmap* bitmap = std::get_if<Bitmap>(found)) {
        BITMAP record{};
        record.bmWidth = static_cast<INT>(bitmap->surface.Width());
        record.bmHeight = static_cast<INT>(bitmap->surface.Height());
        // The row size a program would see with 16-bit padding, not that of the surface, which
        // keeps 32 bits a pixel: a monochrome bitmap 17 pixels wide reports 4 bytes.
        record.bmWidthBytes = static_cast<INT>(((bitmap->surface.Width() * bitmap->bitsPerPixel + 15) / 16) * 2);
        record.bmPlanes = 1;
        record.bmBitsPixel = static_cast<BYTE>(bitmap->bitsPerPixel);
        return CopyRecord(record, size, buffer);
    }
    // Regions, icons and DCs have no record to describe them.
    return 0;
}

}  // namespace win16::gdi
