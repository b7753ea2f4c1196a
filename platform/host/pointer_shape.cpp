/*
 * Turns a 16-bit cursor number into the shape a front end shows, and a shape into its name in the
 * dump. Both lookups scan one table from the top and stop at the first match.
 */
#include <cstdint>

#include "host/desktop.h"
#include "win16/user.h"

namespace win16::host {

namespace {

struct ShapeEntry {
    LPCSTR cursor;
    PointerShape shape;
    const char* name;
};

// Arrow has two rows, for IDC_ARROW and IDC_ICON. Both carry the same name, so the lookup by shape
// may stop at either.
const ShapeEntry kShapes[] = {
    {IDC_ARROW, PointerShape::Arrow, "arrow"},         {IDC_IBEAM, PointerShape::IBeam, "ibeam"},
    {IDC_WAIT, PointerShape::Wait, "wait"},            {IDC_CROSS, PointerShape::Cross, "cross"},
    {IDC_UPARROW, PointerShape::UpArrow, "up_arrow"},  {IDC_SIZE, PointerShape::Move, "move"},
    {IDC_ICON, PointerShape::Arrow, "arrow"},          {IDC_SIZENWSE, PointerShape::SizeNWSE, "size_nwse"},
    {IDC_SIZENESW, PointerShape::SizeNESW, "size_nesw"}, {IDC_SIZEWE, PointerShape::SizeWE, "size_we"},
    {IDC_SIZENS, PointerShape::SizeNS, "size_ns"},
};

}  // namespace

// Cursors are their resource numbers; a program's own cursor shows as the arrow.
PointerShape PointerShapeOf(std::uint16_t cursor) {
    for (const ShapeEntry& entry : kShapes)
        if (static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(entry.cursor)) == cursor) return entry.shape;
    // A number with no row, 0 included, ends here.
    return PointerShape::Arrow;
}

const char* PointerShapeName(PointerShape shape) {
    for (const ShapeEntry& entry : kShapes)
        if (entry.shape == shape) return entry.name;
    return "arrow";
}

}  // namespace win16::host
