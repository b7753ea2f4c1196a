// A device context: where drawing goes (the screen or a bitmap), how logical
// coordinates map to the surface, what clips it, and the attributes and
// objects that drawing uses. SaveDC and RestoreDC keep a stack of the parts
// a program can change.
#pragma once

#include <optional>
#include <vector>

#include "gdi/region.h"
#include "win16/gdi.h"

namespace win16 {

enum class DcTarget { Screen, Memory };

struct DcAttributes {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;  // memory DCs only
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int drawMode = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    POINT position{0, 0};
    POINT windowOrigin{0, 0};
    POINT viewportOrigin{0, 0};
    // The program's own clip (SelectClipRgn and friends), in device
    // coordinates; none means the whole device. Changed only through
    // DeviceContext::SetProgramClip, which keeps the effective clip true.
    std::optional<Region> programClip;
};

class DeviceContext {
public:
    explicit DeviceContext(DcTarget target) : target_(target) {}

    DcTarget target() const { return target_; }
    DcAttributes& attributes() { return attributes_; }
    const DcAttributes& attributes() const { return attributes_; }

    // For screen DCs: the screen position of device (0, 0) and the region
    // of the screen it may touch, as USER gives them.
    void SetScreenPlacement(int originX, int originY, Region clip);
    int originX() const { return originX_; }
    int originY() const { return originY_; }

    // The offset from logical coordinates to surface pixels.
    int OffsetX() const {
        return originX_ + attributes_.viewportOrigin.x - attributes_.windowOrigin.x;
    }
    int OffsetY() const {
        return originY_ + attributes_.viewportOrigin.y - attributes_.windowOrigin.y;
    }

    void SetProgramClip(std::optional<Region> clip);

    // Back to what a new DC holds, with `attributes` and no saved states,
    // keeping the room its lists took: for a DC handed out again.
    void Reset(const DcAttributes& attributes);

    // The surface pixels drawing may touch: the device's own limit
    // intersected with the program's clip. `surfaceBounds` is the target
    // surface's extent. It is kept from one call to the next until the
    // placement, the program's clip or the surface changes, since every
    // drawing call needs it and most DCs draw many times with one clip.
    const Region& EffectiveClip(const Box& surfaceBounds) const;
    // The device's own limit in device coordinates (for GetClipBox and the
    // clip functions, which start from it).
    Region DeviceLimit(const Box& surfaceBounds) const;

    int Save();
    bool Restore(int level);
    int SavedCount() const { return static_cast<int>(saved_.size()); }
    const std::vector<DcAttributes>& saved() const { return saved_; }

private:
    DcTarget target_;
    int originX_ = 0;
    int originY_ = 0;
    std::optional<Region> screenClip_;  // screen coordinates
    DcAttributes attributes_;
    std::vector<DcAttributes> saved_;
    mutable std::optional<Region> effectiveClip_;
    mutable Box effectiveClipBounds_;
};

}  // namespace win16
