// The platform's own rectangle. The API hands rectangles about as the 16-bit
// RECT, whose sums wrap; inside the platform geometry is computed in a Box of
// full ints and turned into a RECT only where it leaves through the API.
//
// Like RECT, a Box is half-open: it holds the pixels x with left <= x < right
// and y with top <= y < bottom. A box whose right is not past its left, or
// whose bottom is not past its top, holds no pixel and is empty; every empty
// box means the same empty set, and the operations below that make a box
// hand out the empty box as Box{} so that empty results compare equal.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "win16/types.h"

namespace win16 {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;

    // The box of a 16-bit RECT, edge for edge.
    static Box FromRect(const RECT& rect) { return Box{rect.left, rect.top, rect.right, rect.bottom}; }
    // The box's edges as a 16-bit RECT. An edge beyond the 16-bit range is
    // held at the range's end rather than wrapped: a box that runs off one
    // side of the 16-bit plane stays on that side, so the RECT covers what
    // the box covers of the plane and never a pixel the box does not.
    RECT ToRect() const { return RECT{Saturated(left), Saturated(top), Saturated(right), Saturated(bottom)}; }
    // The box's edges as a 16-bit RECT whose fields wrap round the range as
    // the API's own sums do: the RECT a caller gets by adding the same
    // amounts to a RECT's fields. Where the platform hands out a rectangle
    // that Windows computed in 16 bits, such as a window's client area, this
    // keeps the caller's result at the plane's ends.
    RECT WrappedRect() const { return RECT{Wrapped(left), Wrapped(top), Wrapped(right), Wrapped(bottom)}; }

    bool Empty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // The width and height as 16-bit differences that wrap as the API's own
    // subtraction of a RECT's edges does: for a box made from the 16-bit sums
    // of a place and a size, the size those sums were made from.
    INT WrappedWidth() const { return Wrapped(right - left); }
    INT WrappedHeight() const { return Wrapped(bottom - top); }

    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // Whether every pixel of `other` lies in this box; an empty box holds no
    // pixel, so every box contains it.
    bool Contains(const Box& other) const {
        return other.Empty() ||
               (other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom);
    }

    // The pixels both boxes hold.
    Box Intersected(const Box& other) const {
        const Box both{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                       std::min(bottom, other.bottom)};
        return both.Empty() ? Box{} : both;
    }
    void Intersect(const Box& other) { *this = Intersected(other); }
    Box operator&(const Box& other) const { return Intersected(other); }
    Box& operator&=(const Box& other) {
        Intersect(other);
        return *this;
    }

    // The smallest box that holds both; an empty box adds nothing to it.
    Box United(const Box& other) const {
        if (other.Empty()) return Empty() ? Box{} : *this;
        if (Empty()) return other;
        return Box{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                   std::max(bottom, other.bottom)};
    }
    void Unite(const Box& other) { *this = United(other); }

    Box Translated(int dx, int dy) const { return Box{left + dx, top + dy, right + dx, bottom + dy}; }
    void Translate(int dx, int dy) { *this = Translated(dx, dy); }

    // The box grown by dx on the left and right and by dy at the top and
    // bottom; negative amounts shrink it. Its edges move as given even when
    // they cross, as InflateRect moves a RECT's.
    Box Inflated(int dx, int dy) const { return Box{left - dx, top - dy, right + dx, bottom + dy}; }
    void Inflate(int dx, int dy) { *this = Inflated(dx, dy); }

    bool operator==(const Box&) const = default;

private:
    static INT Saturated(int value) {
        return static_cast<INT>(std::clamp<int>(value, std::numeric_limits<INT>::min(), std::numeric_limits<INT>::max()));
    }
    // C++20 narrows an int to a shorter signed type modulo its range.
    static INT Wrapped(int value) { return static_cast<INT>(value); }
};

}  // namespace win16
