#include "gdi/canvas.h"

#include <algorithm>
#include <memory>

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

template <typename Visit>
void Canvas::ForEachClippedBox(const Box& box, Visit&& visit) {
    if (box.Empty()) return;
    const Box bounds = surface_.Bounds();
    const Box limited{std::max(box.left, bounds.left), std::max(box.top, bounds.top),
                      std::min(box.right, bounds.right), std::min(box.bottom, bounds.bottom)};
    if (limited.Empty()) return;
    // The clip's rectangles come in bands from top to bottom, so only the
    // bands that span the box's rows need looking at. A window deep in the
    // stacking order has a clip of hundreds of rectangles.
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(clip_.native(), &count);
    const pixman_box32_t* end = boxes + count;
    const pixman_box32_t* first =
        std::partition_point(boxes, end, [&](const pixman_box32_t& b) { return b.y2 <= limited.top; });
    for (const pixman_box32_t* b = first; b != end && b->y1 < limited.bottom; ++b) {
        const Box part{std::max(limited.left, b->x1), std::max(limited.top, b->y1), std::min(limited.right, b->x2),
                       std::min(limited.bottom, b->y2)};
        if (part.Empty()) continue;
        surface_.Damage(part);
        visit(part);
    }
}

void Canvas::FillBox(const Box& box, const Pattern& pattern, std::uint8_t table) {
    ForEachClippedBox(box, [&](const Box& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* row = surface_.Row(y);
            if (pattern.IsSolid() && table == kTablePattern) {
                std::fill(row + part.left, row + part.right, pattern.foreground);
                continue;
            }
            for (int x = part.left; x < part.right; ++x) {
                std::uint32_t p = pattern.foreground;
                if (!pattern.IsSolid() && !pattern.HatchLineAt(x, y)) {
                    if (pattern.transparentGaps) continue;
                    p = pattern.background;
                }
                row[x] = ApplyTernary(table, p, 0, row[x]);
            }
        }
    });
}

void Canvas::Plot(int x, int y, std::uint32_t pixel, std::uint8_t table) {
    if (x < 0 || y < 0 || x >= surface_.Width() || y >= surface_.Height()) return;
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
    const Box limited{std::max(box.left, readable.left), std::max(box.top, readable.top),
                      std::min(box.right, readable.right), std::min(box.bottom, readable.bottom)};
    const bool overlapping = &source == &surface_;
    // Copying within one surface reads from a snapshot so that overlapping
    // boxes copy as if the source were read completely first.
    const Surface* from = &source;
    std::unique_ptr<Surface> snapshot;
    if (overlapping) {
        snapshot = std::make_unique<Surface>(source);
        from = snapshot.get();
    }
    const int dx = sourceX - box.left, dy = sourceY - box.top;
    ForEachClippedBox(limited, [&](const Box& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* row = surface_.Row(y);
            const std::uint32_t* sourceRow = from->Row(y + dy);
            for (int x = part.left; x < part.right; ++x) {
                const std::uint32_t s = mapping.Map(sourceRow[x + dx]);
                const std::uint32_t p =
                    pattern.IsSolid() || pattern.HatchLineAt(x, y) ? pattern.foreground : pattern.background;
                row[x] = table == kTableSource ? s : ApplyTernary(table, p, s, row[x]);
            }
        }
    });
}

void Canvas::Blend(const Box& box, std::uint32_t pixel, const std::function<int(int, int)>& coverage) {
    ForEachClippedBox(box, [&](const Box& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* row = surface_.Row(y);
            for (int x = part.left; x < part.right; ++x) {
                const int alpha = coverage(x, y);
                if (alpha <= 0) continue;
                if (alpha >= 255) {
                    row[x] = pixel;
                    continue;
                }
                std::uint32_t blended = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const int over = (pixel >> shift) & 0xFF, under = (row[x] >> shift) & 0xFF;
                    blended |= static_cast<std::uint32_t>((over * alpha + under * (255 - alpha) + 127) / 255)
                               << shift;
                }
                row[x] = blended;
            }
        }
    });
}

void Canvas::Generate(const Box& box, const Pattern& pattern, std::uint8_t table,
                      const std::function<std::uint32_t(int, int)>& produce) {
    ForEachClippedBox(box, [&](const Box& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* row = surface_.Row(y);
            for (int x = part.left; x < part.right; ++x) {
                const std::uint32_t p =
                    pattern.IsSolid() || pattern.HatchLineAt(x, y) ? pattern.foreground : pattern.background;
                row[x] = ApplyTernary(table, p, produce(x, y), row[x]);
            }
        }
    });
}

}  // namespace win16
