// The graphics device of one desktop: the screen surface, the table of GDI
// objects and device contexts, the stock objects and the font cache. System
// owns exactly one; USER reaches it through System::Current().graphics().
// The drawing operations themselves are in gdi/operations.h.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "win16/types.h"

// pixman's region type, declared here so that including this header does not
// require pixman's include path. The definition comes from <pixman.h>.
typedef struct pixman_region32 pixman_region32_t;

namespace win16 {

class Region;
class Surface;

// A box of screen pixels, [left, right) x [top, bottom).
struct ScreenBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};
class HandleTable;
class FontCache;

class Graphics {
public:
    Graphics(int width, int height);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The screen: 0x00RRGGBB pixels, row-major, Width() per row, no padding.
    // The picture is the one at the time of the call: ask again after
    // drawing (the screen's own rows may be padded, and what is handed out
    // is brought up to date on each call).
    const std::uint32_t* Pixels() const;
    // The screen's own rows as they lie, ScreenStride() pixels apart, always
    // up to date: a front end that uploads rectangles with a pitch reads
    // them without the copy that Pixels() makes of every row drawn on.
    const std::uint32_t* ScreenRows() const;
    int ScreenStride() const;
    int Width() const;
    int Height() const;

    // The screen pixels changed since the previous call, as the
    // rectangles of a region; empty when nothing changed.
    std::vector<ScreenBox> TakeDamage();

    // Device contexts that draw onto the screen for USER's windows. The
    // origin is the screen position of the DC's logical (0, 0); the clip is
    // in screen coordinates, and drawing never touches a pixel outside it.
    // USER's DCs do not count among the live objects. A few released ones
    // are kept and handed out again, handles and all, as Windows kept a
    // handful of cached DCs for its windows: every paint takes one, and a
    // kept one needs no new handle, table entry or allocation.
    HDC CreateScreenDC(int originX, int originY, const pixman_region32_t& clip);
    // The same for a clip made for the DC alone, which it takes over.
    HDC CreateScreenDC(int originX, int originY, Region clip);
    void SetScreenDCClip(HDC hdc, int originX, int originY, const pixman_region32_t& clip);
    // Releases a screen DC; a handle that names none, or one released
    // already, is let be. Drawing through a released handle touches nothing.
    void DeleteScreenDC(HDC hdc);

    // Objects and DCs that programs created and have not deleted. Stock
    // objects, icons and USER's screen DCs do not count.
    int LiveObjectCount() const;

    // Icons for USER's LoadIcon: built from the bytes of an .ico file (the
    // first image of the directory is used). Returns 0 for bytes that are not
    // an icon. DestroyIcon frees one.
    HICON CreateIconFromFile(std::span<const std::uint8_t> bytes);
    bool DestroyIcon(HICON icon);
    // The picture of IDI_APPLICATION, for windows whose class has no icon.
    HICON ApplicationIcon();

    // The internals behind the API functions.
    Surface& screen();
    HandleTable& handles();
    FontCache& fonts();
    // The stock object GetStockObject(index) returns, or 0.
    WORD StockObject(int index) const;
    // The picture of one of the system's OBM_ bitmaps, drawn once and kept
    // (USER draws the caption boxes of every frame from these); nullptr for
    // an unknown number.
    const Surface* SystemPicture(int id);
    // The 1 x 1 monochrome bitmap that a new memory DC holds.
    WORD DefaultBitmap() const { return defaultBitmap_; }

private:
    void CreateStockObjects();

    std::unique_ptr<Surface> screen_;
    // The fonts outlive the handle table, whose font objects hold faces.
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<HandleTable> handles_;
    std::array<WORD, 17> stock_{};
    WORD defaultBitmap_ = 0;
    WORD applicationIcon_ = 0;
    std::map<int, std::unique_ptr<Surface>> systemPictures_;
    // Released screen DCs, the last released last. A frame and the client
    // area inside it are painted one after the other, so two or three are
    // in use at a time at most, and five are as many as Windows kept.
    static constexpr std::size_t kCachedScreenDcs = 5;
    std::vector<HDC> cachedScreenDcs_;
};

}  // namespace win16
