#include "gdi/device_context.h"

namespace win16 {

void DeviceContext::SetScreenPlacement(int originX, int originY, Region clip) {
    originX_ = originX;
    originY_ = originY;
    screenClip_ = std::move(clip);
    effectiveClip_.reset();
}

void DeviceContext::SetProgramClip(std::optional<Region> clip) {
    attributes_.programClip = std::move(clip);
    effectiveClip_.reset();
}

void DeviceContext::Reset(const DcAttributes& attributes) {
    attributes_ = attributes;
    saved_.clear();
    effectiveClip_.reset();
}

static bool SameBox(const Box& a, const Box& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static bool BoxWithin(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

const Region& DeviceContext::EffectiveClip(const Box& surfaceBounds) const {
    // The clip of a window's DC lies on the screen already, and without a
    // clip of the program's own it is the whole answer.
    if (screenClip_ && !attributes_.programClip && BoxWithin(screenClip_->Extents(), surfaceBounds)) return *screenClip_;
    if (effectiveClip_ && SameBox(effectiveClipBounds_, surfaceBounds)) return *effectiveClip_;
    Region clip(surfaceBounds);
    if (screenClip_) clip.Intersect(*screenClip_);
    if (attributes_.programClip) {
        Region program(*attributes_.programClip);
        program.Translate(originX_, originY_);
        clip.Intersect(program);
    }
    effectiveClip_ = std::move(clip);
    effectiveClipBounds_ = surfaceBounds;
    return *effectiveClip_;
}

Region DeviceContext::DeviceLimit(const Box& surfaceBounds) const {
    Region limit(surfaceBounds);
    if (screenClip_) limit.Intersect(*screenClip_);
    limit.Translate(-originX_, -originY_);
    return limit;
}

// SaveDC returns the new depth of the stack, counted from 1.
int DeviceContext::Save() {
    saved_.push_back(attributes_);
    return static_cast<int>(saved_.size());
}

// RestoreDC with a positive level returns to the state that the SaveDC which
// returned that level saved; a negative level counts back from the top.
bool DeviceContext::Restore(int level) {
    const int depth = static_cast<int>(saved_.size());
    const int target = level < 0 ? depth + level + 1 : level;
    if (target < 1 || target > depth) return false;
    attributes_ = saved_[target - 1];
    saved_.resize(target - 1);
    effectiveClip_.reset();
    return true;
}

}  // namespace win16
