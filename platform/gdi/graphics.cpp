/*
 * Sets up one desktop's drawing state and hands out its device contexts, icons and stock objects
 * by handle. The constructor makes the surface, font cache and handle table, then fills in the
 * stock objects, which the default attributes of screen DCs refer to. CreateScreenDC and
 * DeleteScreenDC work as a pair around cachedScreenDcs_, whose handles stay live in the table
 * while parked. The functions in the gdi namespace turn handles into what a drawing operation
 * needs: a surface to draw on and a pattern to fill with.
 */
#include "gdi/graphics.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "gdi/dc_access.h"
#include "gdi/font_cache.h"
#include "gdi/icon_file.h"
#include "gdi/operations.h"
#include "gdi/system_bitmaps.h"

namespace win16 {
namespace {

// The screen starts black; USER paints the desktop over it at boot.
constexpr std::uint32_t kInitialScreen = 0x000000;

LOGFONT StockFont(int height, int weight, const char* face) {
    LOGFONT font{};
    font.lfHeight = static_cast<INT>(height);
    font.lfWeight = static_cast<INT>(weight);
    font.lfQuality = DRAFT_QUALITY;
    // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
    // stays terminated.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

}  // namespace

Graphics::Graphics(int width, int height)
    : screen_(std::make_unique<Surface>(width, height, kInitialScreen, RowPadding::AgainstCacheConflicts)),
      fonts_(std::make_unique<FontCache>()),
      handles_(std::make_unique<HandleTable>()) {
    // 0x7FFF is the largest coordinate a signed 16-bit integer can hold.
    assert(width > 0 && height > 0 && width <= 0x7FFF && height <= 0x7FFF);
    screen_->TrackDamage();
    CreateStockObjects();
}

Graphics::~Graphics() = default;

void Graphics::CreateStockObjects() {
    // Stock objects go in as Counted::No, which keeps them out of LiveObjectCount.
    auto brush = [&](int index, std::uint32_t pixel, int style = BS_SOLID) {
        stock_[index] = handles_->Insert(Brush{style, pixel}, Counted::No);
    };
    brush(WHITE_BRUSH, 0xFFFFFF);
    brush(LTGRAY_BRUSH, 0xC0C0C0);
    brush(GRAY_BRUSH, 0x808080);
    brush(DKGRAY_BRUSH, 0x404040);
    brush(BLACK_BRUSH, 0x000000);
    brush(NULL_BRUSH, 0, BS_NULL);
    stock_[WHITE_PEN] = handles_->Insert(Pen{PS_SOLID, 1, 0xFFFFFF}, Counted::No);
    stock_[BLACK_PEN] = handles_->Insert(Pen{PS_SOLID, 1, 0x000000}, Counted::No);
    stock_[NULL_PEN] = handles_->Insert(Pen{PS_NULL, 1, 0}, Counted::No);
    // The system font is the bold sans face of captions, menus and dialogs,
    // 16 pixels from the top of its ascent to the bottom of its descent.
    const LOGFONT system = StockFont(-14, FW_BOLD, "Arial");
    stock_[SYSTEM_FONT] = handles_->Insert(Font{system, nullptr}, Counted::No);
    stock_[DEVICE_DEFAULT_FONT] = handles_->Insert(Font{system, nullptr}, Counted::No);
    stock_[ANSI_VAR_FONT] = handles_->Insert(Font{StockFont(-11, FW_NORMAL, "Arial"), nullptr}, Counted::No);
    const LOGFONT fixed = StockFont(-13, FW_NORMAL, "Courier New");
    stock_[ANSI_FIXED_FONT] = handles_->Insert(Font{fixed, nullptr}, Counted::No);
    stock_[OEM_FIXED_FONT] = handles_->Insert(Font{fixed, nullptr}, Counted::No);
    stock_[SYSTEM_FIXED_FONT] = handles_->Insert(Font{fixed, nullptr}, Counted::No);
    Bitmap one(1, 1, 1);
    one.surface.Row(0)[0] = kWhitePixel;
    defaultBitmap_ = handles_->Insert(std::move(one), Counted::No);
}

const std::uint32_t* Graphics::Pixels() const { return screen_->Pixels(); }
const std::uint32_t* Graphics::ScreenRows() const { return screen_->Row(0); }
int Graphics::ScreenStride() const { return screen_->Stride(); }
int Graphics::Width() const { return screen_->Width(); }
int Graphics::Height() const { return screen_->Height(); }

std::vector<ScreenBox> Graphics::TakeDamage() {
    std::vector<ScreenBox> boxes;
    for (const Box& box : screen_->TakeDamage()) boxes.push_back({box.left, box.top, box.right, box.bottom});
    return boxes;
}

namespace {

// Reads the stock handles, so it gives useful attributes only after CreateStockObjects has run.
DcAttributes DefaultAttributes(const Graphics& g) {
    DcAttributes attributes;
    attributes.pen = g.StockObject(BLACK_PEN);
    attributes.brush = g.StockObject(WHITE_BRUSH);
    attributes.font = g.StockObject(SYSTEM_FONT);
    return attributes;
}

}  // namespace

HDC Graphics::CreateScreenDC(int originX, int originY, const pixman_region32_t& clip) {
    return CreateScreenDC(originX, originY, Region(clip));
}

// Reuses the DC released last, if one is parked, and otherwise inserts a new one. The result is 0
// when the handle table is full.
HDC Graphics::CreateScreenDC(int originX, int originY, Region clip) {
    if (!cachedScreenDcs_.empty()) {
        const HDC hdc = cachedScreenDcs_.back();
        cachedScreenDcs_.pop_back();
        // The lookup is not checked for null: a parked handle must stay in the table as a
        // DeviceContext until it is popped here.
        DeviceContext& dc = *handles_->Get<DeviceContext>(hdc);
        // A parked handle still resolves, so its attributes could have been changed since its
        // release; they are set afresh for the new user.
        dc.Reset(DefaultAttributes(*this));
        dc.SetScreenPlacement(originX, originY, std::move(clip));
        return hdc;
    }
    DeviceContext dc(DcTarget::Screen);
    dc.attributes() = DefaultAttributes(*this);
    dc.SetScreenPlacement(originX, originY, std::move(clip));
    return handles_->Insert(std::move(dc), Counted::No);
}

// Unlike DeleteScreenDC, which lets a bad handle be, this requires a live screen DC.
void Graphics::SetScreenDCClip(HDC hdc, int originX, int originY, const pixman_region32_t& clip) {
    DeviceContext* dc = handles_->Get<DeviceContext>(hdc);
    assert(dc && dc->target() == DcTarget::Screen && "SetScreenDCClip needs a screen DC");
    dc->SetScreenPlacement(originX, originY, Region(clip));
}

void Graphics::DeleteScreenDC(HDC hdc) {
    // With every GDI handle taken no screen DC could be made: there is
    // nothing to delete. A program may hand ReleaseDC anything, or the
    // same DC twice.
    DeviceContext* dc = handles_->Get<DeviceContext>(hdc);
    if (dc == nullptr || dc->target() != DcTarget::Screen) return;
    // Parking a handle twice would later give the same DC to two callers at once.
    if (std::find(cachedScreenDcs_.begin(), cachedScreenDcs_.end(), hdc) != cachedScreenDcs_.end()) return;
    // With five DCs parked already, a sixth is removed from the table and its handle becomes
    // invalid.
    if (cachedScreenDcs_.size() == kCachedScreenDcs) {
        handles_->Remove(hdc);
        return;
    }
    // Kept holding only stock objects, so that it keeps no program's object
    // from being deleted, and clipped to nothing.
    dc->Reset(DefaultAttributes(*this));
    dc->SetScreenPlacement(0, 0, Region());
    cachedScreenDcs_.push_back(hdc);
}

int Graphics::LiveObjectCount() const { return handles_->CountedLive(); }

// Returns 0 also when the handle table is full.
HICON Graphics::CreateIconFromFile(std::span<const std::uint8_t> bytes) {
    auto icon = DecodeIconFile(bytes);
    if (!icon) return 0;
    return handles_->Insert(std::move(*icon), Counted::No);
}

bool Graphics::DestroyIcon(HICON icon) {
    // The application icon is shared through ApplicationIcon, so a request to destroy it is
    // refused.
    if (!handles_->Get<Icon>(icon) || icon == applicationIcon_) return false;
    return handles_->Remove(icon);
}

HICON Graphics::ApplicationIcon() {
    // Drawn on first use. If the table had no room, the handle stays 0 and the next call tries
    // again.
    if (!applicationIcon_) applicationIcon_ = handles_->Insert(DrawApplicationIcon(), Counted::No);
    return applicationIcon_;
}

const Surface* Graphics::SystemPicture(int id) {
    auto found = systemPictures_.find(id);
    if (found == systemPictures_.end()) {
        std::optional<Bitmap> bitmap = DrawSystemBitmap(id);
        // An unknown number is stored as null, so DrawSystemBitmap is asked only once for each id.
        // The surface is held by pointer, so its address stays the same as the map grows.
        found = systemPictures_.emplace(id, bitmap ? std::make_unique<Surface>(bitmap->surface) : nullptr).first;
    }
    return found->second.get();
}

Surface& Graphics::screen() { return *screen_; }
HandleTable& Graphics::handles() { return *handles_; }
FontCache& Graphics::fonts() { return *fonts_; }

// Returns 0 for an index out of range and for a slot that CreateStockObjects leaves unfilled.
WORD Graphics::StockObject(int index) const {
    if (index < 0 || index >= static_cast<int>(stock_.size())) return 0;
    return stock_[index];
}

namespace gdi {

// A screen DC draws on the shared screen surface, any other on the bitmap selected into it. The
// view is marked monochrome when that bitmap has one bit per pixel.
std::optional<DcView> FindDc(Graphics& g, HDC hdc) {
    DeviceContext* dc = g.handles().Get<DeviceContext>(hdc);
    if (!dc) return std::nullopt;
    if (dc->target() == DcTarget::Screen) return DcView{hdc, *dc, g.screen(), false};
    Bitmap* bitmap = g.handles().Get<Bitmap>(dc->attributes().bitmap);
    assert(bitmap && "a memory DC always holds a bitmap");
    return DcView{hdc, *dc, bitmap->surface, bitmap->bitsPerPixel == 1};
}

// Returns nullopt when there is nothing to paint with: the handle names no brush, or the brush is
// a null one.
std::optional<Pattern> BrushPattern(Graphics& g, const DcView& view, HBRUSH handle) {
    const Brush* brush = g.handles().Get<Brush>(handle);
    if (!brush || brush->style == BS_NULL) return std::nullopt;
    const std::uint32_t foreground = view.monochrome ? MonochromePixel(brush->pixel) : brush->pixel;
    Pattern pattern = Pattern::Solid(foreground);
    if (brush->style == BS_HATCHED) {
        // Only hatched brushes depend on the DC's background: its color goes between the lines,
        // and TRANSPARENT mode marks those gaps as see-through.
        pattern.hatch = brush->hatch;
        pattern.background = view.Pixel(view.dc.attributes().backgroundColor);
        pattern.transparentGaps = view.dc.attributes().backgroundMode == TRANSPARENT;
    }
    return pattern;
}

// Swaps edges given in reverse: left 10, top 5, right 2, bottom 8 becomes 2, 5, 10, 8. Equal edges
// stay as they are, so an empty box stays empty.
Box Ordered(Box box) {
    if (box.left > box.right) std::swap(box.left, box.right);
    if (box.top > box.bottom) std::swap(box.top, box.bottom);
    return box;
}

}  // namespace gdi
}  // namespace win16
