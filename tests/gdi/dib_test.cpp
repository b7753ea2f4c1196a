// Bitmaps from .bmp bytes (1, 4, 8 and 24 bits per pixel), and the system
// arrow bitmaps.
#include "gdi/dib.h"
#include "gdi_fixture.h"

namespace win16::testing {
namespace {

// Builds .bmp files in memory, decodes them, and compares the pixels with the values they were
// built from; it also samples the system arrow bitmaps. BmpFile assembles headers, palette and
// rows using the little-endian writers Put16 and Put32. The decoder tests read the result
// directly, while one GDI test carries it through a bitmap handle and BitBlt to the screen. The
// rejection test alters bytes at fixed positions, so it depends on the header layout BmpFile
// writes.
void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}
// The low half goes first, so the colour 0x00FF0000 becomes the bytes 00 00 FF 00: blue, green,
// red and a zero, the order of a palette entry.
void Put32(std::vector<std::uint8_t>& out, unsigned value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A .bmp file: `values` are palette indices (or 0x00RRGGBB at 24 bits),
// top row first; the file stores the rows bottom first, padded to 4 bytes.
std::vector<std::uint8_t> BmpFile(int bitsPerPixel, const std::vector<std::uint32_t>& palette,
                                  const std::vector<std::vector<std::uint32_t>>& values) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long.
    const int width = static_cast<int>(values[0].size()), height = static_cast<int>(values.size());
    // Rounds the row's bits up to whole 32-bit units: three pixels at 24 bits are 72 bits, (72 +
    // 31) / 32 = 3 units, 12 bytes for 9 of data.
    const int stride = ((width * bitsPerPixel + 31) / 32) * 4;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bits.data() + stride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = values[y][x];
            if (bitsPerPixel == 24) {
                row[3 * x] = v & 0xFF;
                row[3 * x + 1] = (v >> 8) & 0xFF;
                row[3 * x + 2] = (v >> 16) & 0xFF;
            } else {
                const int bit = x * bitsPerPixel;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0 within the same byte. OR keeps the neighbours already stored, and a value
                // too large for the depth would spill into them.
                row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bitsPerPixel - bit % 8));
            }
        }
    }
    std::vector<std::uint8_t> file{'B', 'M'};
    // The pixels follow the 14-byte file header, the 40-byte information header and 4 bytes per
    // colour, so four colours put them at 70.
    const unsigned offset = 14 + 40 + 4 * static_cast<unsigned>(palette.size());
    Put32(file, offset + static_cast<unsigned>(bits.size()));
    Put32(file, 0);
    Put32(file, offset);
    Put32(file, 40);
    Put32(file, width);
    Put32(file, height);
    Put16(file, 1);
    Put16(file, bitsPerPixel);
    // Entry 4 is the number of colours used. A zero there would mean a full table, 16 entries at 4
    // bits, and a reader would take pixel bytes for colours. The zero in entry 0 marks the data as
    // uncompressed.
    for (int i = 0; i < 6; ++i) Put32(file, i == 4 ? static_cast<unsigned>(palette.size()) : 0);
    for (std::uint32_t colour : palette) Put32(file, colour);
    file.insert(file.end(), bits.begin(), bits.end());
    return file;
}

TEST(DibTest, DecodesEachDepthTopRowFirst) {
    const std::vector<std::uint32_t> palette{0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // A width of three needs padding at each of these depths, so a decoder that ignored the stride
    // would go wrong on the second stored row.
    struct Case {
        int bitsPerPixel;
        std::vector<std::uint32_t> palette;
        std::vector<std::vector<std::uint32_t>> values;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {1, {0x000000, 0xFFFFFF}, {{1, 0, 1}, {0, 0, 1}}, {0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0xFFFFFF}},
        {4, palette, {{1, 2, 3}, {3, 0, 1}}, {0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0, 0xFF0000}},
        {8, palette, {{3, 3, 2}, {1, 0, 0}}, {0x0000FF, 0x0000FF, 0x00FF00, 0xFF0000, 0, 0}},
        {24, {}, {{0x123456, 0, 0xABCDEF}, {1, 2, 3}}, {0x123456, 0, 0xABCDEF, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        auto dib = DecodeBmpFile(BmpFile(c.bitsPerPixel, c.palette, c.values));
        ASSERT_TRUE(dib) << c.bitsPerPixel;
        EXPECT_EQ(dib->width, 3);
        EXPECT_EQ(dib->height, 2);
        EXPECT_EQ(dib->pixels, c.expected) << c.bitsPerPixel << " bits per pixel";
        EXPECT_EQ(dib->blackAndWhite, c.bitsPerPixel == 1);
    }
}

TEST(DibTest, RejectsBytesThatAreNotAnUncompressedBitmap) {
    auto good = BmpFile(4, {0, 0xFFFFFF}, {{0, 1}});
    // The unaltered file must decode, or the refusals below would prove nothing about the damage
    // done to it.
    EXPECT_TRUE(DecodeBmpFile(good));
    auto truncated = good;
    // Two pixels at 4 bits fill one 4-byte row, so this removes all the pixel data while the
    // headers still promise it.
    truncated.resize(truncated.size() - 4);
    auto compressed = good;
    // The compression field starts 16 bytes into the information header, after size, width,
    // height, planes and bit count.
    compressed[14 + 16] = 2;  // BI_RLE4
    auto notBmp = good;
    notBmp[0] = 'X';
    for (const auto& bytes : {truncated, compressed, notBmp, std::vector<std::uint8_t>{}})
        EXPECT_FALSE(DecodeBmpFile(bytes));
}

TEST_F(GdiTest, ABitmapFromBmpBytesDrawsItsPixels) {
    // The palette's 0x0000FF is blue, whereas the same number as a COLORREF is red, so the checks
    // below catch swapped channels. The diagonal also shows whether the rows came out upside down.
    const HBITMAP bitmap = gdi::CreateBitmapFromFile(g, BmpFile(4, {0x000000, 0x0000FF}, {{1, 0}, {0, 1}}));
    ASSERT_NE(bitmap, 0);
    const HDC memory = gdi::CreateCompatibleDC(g, dc);
    const HGDIOBJ old = gdi::SelectObject(g, memory, bitmap);
    gdi::BitBlt(g, dc, 0, 0, 2, 2, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(At(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(1, 1), RGB(0, 0, 255));
    gdi::SelectObject(g, memory, old);
    gdi::DeleteDC(g, memory);
    gdi::DeleteObject(g, bitmap);
    // Bytes that are no bitmap give a zero handle.
    EXPECT_EQ(gdi::CreateBitmapFromFile(g, std::vector<std::uint8_t>{1, 2, 3}), 0);
}

// The arrows: grey 3-D squares whose black glyph points the right way.
TEST_F(GdiTest, SystemArrowBitmapsPointTheirWay) {
    // Coordinates are pixels within the bitmap. Opposite arrows use the same two points with tip
    // and base exchanged.
    struct Case {
        int id;
        int tipX, tipY, baseX, baseY;  // a glyph pixel at the tip and one at the far side
    } cases[] = {
        {OBM_UPARROW, 7, 4, 7, 10},
        {OBM_DNARROW, 7, 10, 7, 4},
        {OBM_LFARROW, 4, 7, 10, 7},
        {OBM_RGARROW, 10, 7, 4, 7},
    };
    for (const Case& c : cases) {
        const HBITMAP arrow = gdi::LoadSystemBitmap(g, c.id);
        const HDC memory = gdi::CreateCompatibleDC(g, dc);
        const HGDIOBJ old = gdi::SelectObject(g, memory, arrow);
        // The tip is one pixel wide, the stem three.
        const bool tipAlone = c.tipY == 7 ? gdi::GetPixel(g, memory, c.tipX, c.tipY - 1) != 0
                                          : gdi::GetPixel(g, memory, c.tipX - 1, c.tipY) != 0;
        EXPECT_EQ(gdi::GetPixel(g, memory, c.tipX, c.tipY), RGB(0, 0, 0)) << c.id;
        // Tip and base are both black in either of two opposite arrows, so this is the check that
        // tells them apart: beside the wide end the neighbouring pixel would be black too.
        EXPECT_TRUE(tipAlone) << c.id;
        EXPECT_EQ(gdi::GetPixel(g, memory, c.baseX, c.baseY), RGB(0, 0, 0)) << c.id;
        EXPECT_EQ(gdi::GetPixel(g, memory, 0, 0), RGB(0, 0, 0)) << c.id;  // black frame
        EXPECT_EQ(gdi::GetPixel(g, memory, 1, 1), RGB(255, 255, 255)) << c.id;
        // A point inside the white edge and clear of the glyph in all four arrows, so it shows the
        // grey face.
        EXPECT_EQ(gdi::GetPixel(g, memory, 2, 8), RGB(192, 192, 192)) << c.id;
        gdi::SelectObject(g, memory, old);
        gdi::DeleteDC(g, memory);
        gdi::DeleteObject(g, arrow);
    }
    // An id that names no system bitmap gives zero.
    EXPECT_EQ(gdi::LoadSystemBitmap(g, 1), 0);
}

}  // namespace
}  // namespace win16::testing
