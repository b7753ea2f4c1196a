// An owning wrapper around a pixman region. pixman keeps a region as y-x
// banded rectangles; every operation below keeps that form, so a Region can
// be handed to pixman's own functions through native() at any time.
#pragma once

#include <pixman.h>

#include <span>
#include <utility>
#include <vector>

#include "gdi/box.h"

namespace win16 {

class Region {
public:
    Region() { pixman_region32_init(&region_); }
    explicit Region(const Box& box) {
        if (box.Empty())
            pixman_region32_init(&region_);
        else
            pixman_region32_init_rect(&region_, box.left, box.top, box.right - box.left, box.bottom - box.top);
    }
    // The union of `boxes`, which may overlap.
    explicit Region(std::span<const Box> boxes) {
        std::vector<pixman_box32_t> native;
        native.reserve(boxes.size());
        for (const Box& box : boxes) native.push_back({box.left, box.top, box.right, box.bottom});
        pixman_region32_init_rects(&region_, native.data(), static_cast<int>(native.size()));
    }
    explicit Region(const pixman_region32_t& other) {
        pixman_region32_init(&region_);
        pixman_region32_copy(&region_, &other);
    }
    Region(const Region& other) : Region(other.region_) {}
    Region& operator=(const Region& other) {
        if (this != &other) pixman_region32_copy(&region_, &other.region_);
        return *this;
    }
    // A move takes the other's rectangles over and leaves it empty: pixman's
    // region is a plain struct whose rectangles live apart from it.
    Region(Region&& other) noexcept : region_(other.region_) { pixman_region32_init(&other.region_); }
    Region& operator=(Region&& other) noexcept {
        if (this != &other) std::swap(region_, other.region_);
        return *this;
    }
    ~Region() { pixman_region32_fini(&region_); }

    pixman_region32_t* native() { return &region_; }
    const pixman_region32_t* native() const { return &region_; }

    // pixman's own test, without the call: a region is empty when it keeps
    // a rectangle list and the list has none (a single rectangle keeps no
    // list).
    bool Empty() const { return region_.data != nullptr && region_.data->numRects == 0; }
    bool Contains(int x, int y) const {
        return pixman_region32_contains_point(&region_, x, y, nullptr);
    }
    Box Extents() const {
        const pixman_box32_t* e = pixman_region32_extents(&region_);
        return {e->x1, e->y1, e->x2, e->y2};
    }
    // Whether every pixel of `box` lies in the region. A region of one
    // rectangle (which keeps no list) is answered without the call.
    bool Covers(const Box& box) const {
        if (region_.data == nullptr)
            return box.left >= region_.extents.x1 && box.top >= region_.extents.y1 &&
                   box.right <= region_.extents.x2 && box.bottom <= region_.extents.y2;
        const pixman_box32_t native{box.left, box.top, box.right, box.bottom};
        return pixman_region32_contains_rectangle(&region_, &native) == PIXMAN_REGION_IN;
    }
    // Whether any pixel of `box` lies in the region.
    bool Meets(const Box& box) const {
        if (box.Empty()) return false;
        const pixman_box32_t native{box.left, box.top, box.right, box.bottom};
        return pixman_region32_contains_rectangle(&region_, &native) != PIXMAN_REGION_OUT;
    }
    int RectangleCount() const { return pixman_region32_n_rects(&region_); }

    void Translate(int dx, int dy) { pixman_region32_translate(&region_, dx, dy); }
    void Intersect(const Region& other) { pixman_region32_intersect(&region_, &region_, &other.region_); }
    void Intersect(const Box& box) {
        if (box.Empty()) {
            pixman_region32_clear(&region_);
            return;
        }
        pixman_region32_intersect_rect(&region_, &region_, box.left, box.top, box.right - box.left,
                                       box.bottom - box.top);
    }
    void Unite(const Region& other) { pixman_region32_union(&region_, &region_, &other.region_); }
    void Subtract(const Region& other) { pixman_region32_subtract(&region_, &region_, &other.region_); }
    void Xor(const Region& other) {
        Region both(*this);
        both.Intersect(other);
        Unite(other);
        Subtract(both);
    }

    // Calls visit(Box) for each rectangle of the band form, top to bottom.
    template <typename Visit>
    void ForEachBox(Visit&& visit) const {
        int count = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(&region_, &count);
        for (int i = 0; i < count; ++i) visit(Box{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    }

private:
    pixman_region32_t region_;
};

}  // namespace win16
