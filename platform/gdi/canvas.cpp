#include "gdi/canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gdi/raster_ops.h"

namespace win16 {

bool Pattern::HatchLineAt(int x, int y) const {
    const int u = x & 7, v = y & 7;
    switch (hatch) {
        case 0: return v == 4;                           // horizontal
        case 1: return u == 4;                           // vertical
        case 2: return ((u + v) & 7) == 7;               // forward diagonal, rising to the right
        case 3: return u == v;                           // backward diagonal
        case 4: return u == 4 || v == 4;                 // cross
        case 5: return ((u + v) & 7) == 7 || u == v;     // diagonal cross
        default: return true;
    }
}

namespace {

// Fills `count` pixels from `first` with `pixel` in 16-byte stores, four to
// a step. A span does not end pixel by pixel: its last stores overlap the
// ones before them, so that it costs a few branches whatever its length,
// where a loop with a tail of single pixels mispredicts its way out of
// every span. A repaint fills thousands of spans, most of them short.
void FillSpan(std::uint32_t* first, std::ptrdiff_t count, std::uint32_t pixel) {
    if (count <= 0) return;
    if (count < 4) {
        first[0] = first[count / 2] = first[count - 1] = pixel;
        return;
    }
    const std::uint32_t block[4] = {pixel, pixel, pixel, pixel};
    auto store = [&block](std::uint32_t* at) { std::memcpy(at, block, sizeof block); };
    std::uint32_t* const last = first + count - 4;  // where the final block starts
    if (count <= 8) {
        store(first);
        store(last);
        return;
    }
    if (count <= 16) {
        store(first);
        store(first + 4);
        store(last - 4);
        store(last);
        return;
    }
    // The steps start on a 16-byte boundary, so that none of their stores
    // straddles two cache lines; the first block covers what lies before.
    store(first);
    first = reinterpret_cast<std::uint32_t*>((reinterpret_cast<std::uintptr_t>(first) + 16) & ~std::uintptr_t{15});
    for (; first < last - 12; first += 16) {
        store(first);
        store(first + 4);
        store(first + 8);
        store(first + 12);
    }
    store(last - 12);
    store(last - 8);
    store(last - 4);
    store(last);
}

// Asks for the cache lines of the `count` pixels from `first` ahead of
// writing them. A box's rows lie a page apart, so that the hardware's
// prefetcher, which follows runs of lines within a page, starts afresh on
// every row of a window's strip; fetching the row after next while this
// one is written hides that wait. Rows wider than a few lines are left to
// the prefetcher once it has started.
void PrefetchForWriting(const std::uint32_t* first, std::ptrdiff_t count) {
    constexpr std::ptrdiff_t kLine = 16, kLines = 8;
    const std::ptrdiff_t reach = std::min(count, kLine * kLines);
    for (std::ptrdiff_t x = 0; x < reach; x += kLine) __builtin_prefetch(first + x, 1);
    __builtin_prefetch(first + count - 1, 1);
}

std::uint32_t PatternAt(const Pattern& pattern, int x, int y) {
    return pattern.IsSolid() || pattern.HatchLineAt(x, y) ? pattern.foreground : pattern.background;
}

}  // namespace

Canvas::Canvas(Surface& surface, const Region& clip, const Box& limit)
    : surface_(surface), clip_(clip), bounds_(surface.Bounds() & limit) {}

template <typename Visit>
void Canvas::ForEachClippedBand(const Box& box, Visit&& visit) const {
    const Box limited = box & bounds_;
    if (limited.Empty()) return;
    // The clip's rectangles come in bands from top to bottom, each band's
    // rectangles from left to right and apart from each other, so the bands
    // and the rectangles within a band that meet the box are found by
    // binary search. A window deep in the stacking order has a clip of
    // hundreds of rectangles.
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(clip_.native(), &count);
    const pixman_box32_t* const end = boxes + count;
    const pixman_box32_t* band =
        std::partition_point(boxes, end, [&](const pixman_box32_t& b) { return b.y2 <= limited.top; });
    while (band != end && band->y1 < limited.bottom) {
        const int bandTop = band->y1;
        const pixman_box32_t* bandEnd =
            std::partition_point(band, end, [&](const pixman_box32_t& b) { return b.y1 == bandTop; });
        const pixman_box32_t* first =
            std::partition_point(band, bandEnd, [&](const pixman_box32_t& b) { return b.x2 <= limited.left; });
        const pixman_box32_t* last =
            std::partition_point(first, bandEnd, [&](const pixman_box32_t& b) { return b.x1 < limited.right; });
        if (first != last)
            visit(std::max(limited.top, band->y1), std::min(limited.bottom, band->y2), first, last, limited.left,
                  limited.right);
        band = bandEnd;
    }
}

template <typename Visit>
void Canvas::ForEachClippedPart(const Box& box, Visit&& visit) {
    Box drawn;
    ForEachClippedBand(box, [&](int top, int bottom, const pixman_box32_t* first, const pixman_box32_t* last, int left,
                                int right) {
        visit(top, bottom, first, last, left, right);
        drawn.Unite({std::max(left, first->x1), top, std::min(right, (last - 1)->x2), bottom});
    });
    surface_.Damage(drawn);
}

template <typename Visit>
void Canvas::ForEachClippedSpan(const Box& box, Visit&& visit) {
    ForEachClippedPart(box, [&](int top, int bottom, const pixman_box32_t* first, const pixman_box32_t* last, int left,
                                int right) {
        for (int y = top; y < bottom; ++y) {
            for (const pixman_box32_t* b = first; b != last; ++b) visit(y, std::max(left, b->x1), std::min(right, b->x2));
        }
    });
}

template <typename Visit>
void Canvas::ForEachClippedBox(const Box& box, Visit&& visit) {
    ForEachClippedPart(box, [&](int top, int bottom, const pixman_box32_t* first, const pixman_box32_t* last, int left,
                                int right) {
        for (const pixman_box32_t* b = first; b != last; ++b)
            visit(Box{std::max(left, b->x1), top, std::min(right, b->x2), bottom});
    });
}

void Canvas::FillRows(const Box& part, std::uint32_t pixel) {
    const std::ptrdiff_t stride = surface_.Stride();
    const int width = part.Width(), height = part.Height();
    std::uint32_t* row = surface_.Row(part.top) + part.left;
    // Rows across the whole surface are one run of memory, padding and
    // all: one fill, which keeps the stores streaming from row to row.
    if (width == surface_.Width() && height > 1) {
        FillSpan(row, stride * (height - 1) + width, pixel);
        return;
    }
    for (int y = 0; y < height; ++y, row += stride) {
        if (y + 2 < height) PrefetchForWriting(row + 2 * stride, width);
        FillSpan(row, width, pixel);
    }
}

void Canvas::CopyRows(const Box& part, const std::uint32_t* source, std::ptrdiff_t sourceStride) {
    const std::ptrdiff_t stride = surface_.Stride();
    const std::size_t bytes = static_cast<std::size_t>(part.right - part.left) * sizeof(*source);
    std::uint32_t* row = surface_.Row(part.top) + part.left;
    // A frame's side is four pixels wide: one fixed-size copy a row, which
    // the compiler turns into a single wide store.
    if (bytes == 4 * sizeof(*source) && sourceStride == 0) {
        for (int y = part.top; y < part.bottom; ++y, row += stride) {
            if (y + 2 < part.bottom) PrefetchForWriting(row + 2 * stride, 4);
            std::memcpy(row, source, 4 * sizeof(*source));
        }
        return;
    }
    for (int y = part.top; y < part.bottom; ++y, row += stride, source += sourceStride) std::memcpy(row, source, bytes);
}

std::vector<Box> Canvas::ClippedParts(const Box& box) const {
    std::vector<Box> parts;
    const Box limited = box & bounds_;
    if (limited.Empty()) return parts;
    clip_.ForEachBox([&](const Box& b) {
        const Box part = limited & b;
        if (!part.Empty()) parts.push_back(part);
    });
    return parts;
}

void Canvas::FillBox(const Box& box, const Pattern& pattern, std::uint8_t table) {
    if (pattern.IsSolid() && table == kTablePattern) {
        ForEachClippedBox(box, [&](const Box& part) { FillRows(part, pattern.foreground); });
        return;
    }
    ForEachClippedSpan(box, [&](int y, int left, int right) {
        std::uint32_t* row = surface_.Row(y);
        for (int x = left; x < right; ++x) {
            if (!pattern.IsSolid() && !pattern.HatchLineAt(x, y) && pattern.transparentGaps) continue;
            row[x] = ApplyTernary(table, PatternAt(pattern, x, y), 0, row[x]);
        }
    });
}

void Canvas::PaintBoxes(std::span<const PaintedBox> boxes) {
    // A frame is some twenty boxes, most of them a line or two, over a clip
    // of a few bands: the clip is walked once for all of them, and in each
    // band the boxes are painted in their order, so that where they overlap
    // a later box lies over an earlier one as when painted one by one.
    constexpr std::size_t kAtOnce = 32;
    if (boxes.size() > kAtOnce) {
        PaintBoxes(boxes.first(kAtOnce));
        PaintBoxes(boxes.subspan(kAtOnce));
        return;
    }
    Box extent;
    for (const PaintedBox& painted : boxes) extent.Unite(painted.box);
    std::array<Box, kAtOnce> drawn{};
    ForEachClippedBand(extent, [&](int top, int bottom, const pixman_box32_t* first, const pixman_box32_t* last,
                                   int left, int right) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const PaintedBox& painted = boxes[i];
            const int partTop = std::max(top, painted.box.top), partBottom = std::min(bottom, painted.box.bottom);
            if (partTop >= partBottom) continue;
            const int boxLeft = std::max(left, painted.box.left), boxRight = std::min(right, painted.box.right);
            for (const pixman_box32_t* b = first; b != last; ++b) {
                const Box part{std::max(boxLeft, b->x1), partTop, std::min(boxRight, b->x2), partBottom};
                if (part.left >= part.right) continue;
                if (painted.row == nullptr)
                    FillRows(part, painted.pixel);
                else
                    CopyRows(part,
                             painted.row + (part.top - painted.box.top) * painted.rowStride +
                                 (part.left - painted.box.left),
                             painted.rowStride);
                drawn[i].Unite(part);
            }
        }
    });
    for (std::size_t i = 0; i < boxes.size(); ++i) surface_.Damage(drawn[i]);
}

void Canvas::Plot(int x, int y, std::uint32_t pixel, std::uint8_t table) {
    if (x < bounds_.left || y < bounds_.top || x >= bounds_.right || y >= bounds_.bottom) return;
    if (!clip_.Contains(x, y)) return;
    std::uint32_t& target = surface_.Row(y)[x];
    target = ApplyTernary(table, pixel, 0, target);
    surface_.Damage({x, y, x + 1, y + 1});
}

void Canvas::Blit(const Box& box, const Surface& source, int sourceX, int sourceY, const SourceMapping& mapping,
                  const Pattern& pattern, std::uint8_t table) {
    // Only pixels whose source lies inside the source surface are drawn.
    const Box readable{box.left - sourceX, box.top - sourceY, box.left - sourceX + source.Width(),
                       box.top - sourceY + source.Height()};
    const Box limited = box & readable;
    const int dx = sourceX - box.left, dy = sourceY - box.top;
    const bool direct = table == kTableSource && mapping.kind == SourceMapping::Kind::Direct;
    auto copyRow = [&](int y, int left, int right, bool backwards) {
        std::uint32_t* row = surface_.Row(y);
        const std::uint32_t* sourceRow = source.Row(y + dy);
        if (direct) {
            std::memmove(row + left, sourceRow + left + dx, static_cast<std::size_t>(right - left) * sizeof(*row));
            return;
        }
        for (int i = 0; i < right - left; ++i) {
            const int x = backwards ? right - 1 - i : left + i;
            const std::uint32_t s = mapping.Map(sourceRow[x + dx]);
            row[x] = table == kTableSource ? s : ApplyTernary(table, PatternAt(pattern, x, y), s, row[x]);
        }
    };
    if (&source != &surface_ && direct) {
        // A plain copy from another surface (a caption box's picture, a
        // bitmap): every part row by row, one pointer into each surface.
        ForEachClippedBox(limited, [&](const Box& part) {
            const std::size_t bytes = static_cast<std::size_t>(part.right - part.left) * sizeof(std::uint32_t);
            const std::uint32_t* from = source.Row(part.top + dy) + part.left + dx;
            std::uint32_t* to = surface_.Row(part.top) + part.left;
            for (int y = part.top; y < part.bottom; ++y, from += source.Stride(), to += surface_.Stride())
                std::memcpy(to, from, bytes);
        });
        return;
    }
    if (&source != &surface_) {
        ForEachClippedSpan(limited, [&](int y, int left, int right) { copyRow(y, left, right, false); });
        return;
    }
    // Within one surface, a copy towards the bottom (or, on the same rows,
    // towards the right) goes backwards through the bands, their rows and
    // the pixels of each row, so that every source pixel is read before it
    // is written. Each band is copied row by row across all of its parts.
    const bool backwards = dy < 0 || (dy == 0 && dx < 0);
    std::vector<Box> parts = ClippedParts(limited);
    if (backwards) std::reverse(parts.begin(), parts.end());
    for (std::size_t first = 0; first < parts.size();) {
        std::size_t last = first;
        while (last < parts.size() && parts[last].top == parts[first].top) surface_.Damage(parts[last++]);
        const int top = parts[first].top, height = parts[first].bottom - top;
        if (direct) {
            // A moved window's copy: one memmove a row and part, walking
            // the rows with a pointer (the source lies a fixed distance away).
            const std::ptrdiff_t step = backwards ? -surface_.Stride() : surface_.Stride();
            const std::ptrdiff_t fromTo = static_cast<std::ptrdiff_t>(dy) * surface_.Stride() + dx;
            std::uint32_t* row = surface_.Row(backwards ? top + height - 1 : top);
            for (int i = 0; i < height; ++i, row += step) {
                for (std::size_t part = first; part < last; ++part) {
                    std::uint32_t* to = row + parts[part].left;
                    std::memmove(to, to + fromTo, static_cast<std::size_t>(parts[part].Width()) * sizeof(*to));
                }
            }
            first = last;
            continue;
        }
        for (int i = 0; i < height; ++i) {
            const int y = backwards ? top + height - 1 - i : top + i;
            for (std::size_t part = first; part < last; ++part) copyRow(y, parts[part].left, parts[part].right, backwards);
        }
        first = last;
    }
}

void Canvas::BlendSpan(int y, int left, int right, std::uint32_t pixel, const std::uint8_t* alphas) {
    std::uint32_t* row = surface_.Row(y);
    for (int x = left; x < right; ++x) {
        const int alpha = alphas[x];
        if (alpha == 0) continue;
        if (alpha == 255) {
            row[x] = pixel;
            continue;
        }
        std::uint32_t blended = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int over = (pixel >> shift) & 0xFF, under = (row[x] >> shift) & 0xFF;
            blended |= static_cast<std::uint32_t>((over * alpha + under * (255 - alpha) + 127) / 255) << shift;
        }
        row[x] = blended;
    }
}

std::vector<std::uint64_t> InkRowsOf(const std::uint8_t* coverage, int width, int height) {
    std::vector<std::uint64_t> rows;
    if (width > 64) return rows;
    rows.assign(static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t alpha = coverage[static_cast<std::size_t>(y) * width + x];
            if (alpha != 0 && alpha != 255) return {};
            if (alpha == 255) rows[y] |= std::uint64_t{1} << x;
        }
    }
    return rows;
}

void Canvas::InkRows(const Box& inside, int glyphLeft, int glyphTop, const std::uint64_t* inkRows,
                     std::uint32_t pixel) {
    // Bit 0 of a row's word, shifted by `first`, is the pixel at
    // inside.left; the row's first `width` bits lie inside.
    const int first = inside.left - glyphLeft, width = inside.Width();
    const std::uint64_t* bits = inkRows + (inside.top - glyphTop);
    std::uint32_t* row = surface_.Row(inside.top) + inside.left;
    // Four pixels at a time, each taking the ink or keeping what it shows
    // as its bit says: the same few steps on every row of a glyph, where a
    // walk over the set bits leaves each row at an unforeseen bit. The
    // pixels after the last whole four go by their set bits.
#if defined(__SSE2__)
    const int fours = width / 4;
    const __m128i ink = _mm_set1_epi32(static_cast<int>(pixel));
    const __m128i lanes = _mm_setr_epi32(1, 2, 4, 8);
#endif
    for (int y = inside.top; y < inside.bottom; ++y, ++bits, row += surface_.Stride()) {
        std::uint64_t inked = *bits >> first;
        int x = 0;
#if defined(__SSE2__)
        for (; x < 4 * fours; x += 4, inked >>= 4) {
            const __m128i bit = _mm_and_si128(_mm_set1_epi32(static_cast<int>(inked & 0xF)), lanes);
            const __m128i takes = _mm_cmpeq_epi32(bit, lanes);
            auto* at = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(takes, ink), _mm_andnot_si128(takes, _mm_loadu_si128(at))));
        }
        inked &= (std::uint64_t{1} << (width % 4)) - 1;
#else
        inked &= width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
#endif
        for (; inked != 0; inked &= inked - 1) row[x + std::countr_zero(inked)] = pixel;
    }
}

void Canvas::BlendCoverage(const Box& box, std::uint32_t pixel, const std::uint8_t* coverage, int stride) {
    ForEachClippedSpan(box, [&](int y, int left, int right) {
        BlendSpan(y, left, right, pixel, coverage + static_cast<std::ptrdiff_t>(y - box.top) * stride - box.left);
    });
}

void Canvas::BlendCoverageRun(std::span<const PlacedCoverage> glyphs, std::uint32_t pixel) {
    Box line;
    for (const PlacedCoverage& glyph : glyphs) line.Unite(glyph.box);
    // Each part of the clip takes the glyphs in their order, so a pixel
    // that two glyphs share is blended by the earlier one first, as when
    // they are drawn one by one.
    ForEachClippedBox(line, [&](const Box& part) {
        for (const PlacedCoverage& glyph : glyphs) {
            const Box inside = glyph.box & part;
            if (inside.Empty()) continue;
            if (glyph.inkRows) {
                InkRows(inside, glyph.box.left, glyph.box.top, glyph.inkRows, pixel);
                continue;
            }
            const int stride = glyph.box.right - glyph.box.left;
            const std::uint8_t* alphas =
                glyph.coverage + static_cast<std::ptrdiff_t>(inside.top - glyph.box.top) * stride - glyph.box.left;
            for (int y = inside.top; y < inside.bottom; ++y, alphas += stride)
                BlendSpan(y, inside.left, inside.right, pixel, alphas);
        }
    });
}

void Canvas::Generate(const Box& box, const Pattern& pattern, std::uint8_t table,
                      const std::function<std::uint32_t(int, int)>& produce) {
    ForEachClippedSpan(box, [&](int y, int left, int right) {
        std::uint32_t* row = surface_.Row(y);
        for (int x = left; x < right; ++x) row[x] = ApplyTernary(table, PatternAt(pattern, x, y), produce(x, y), row[x]);
    });
}

}  // namespace win16
