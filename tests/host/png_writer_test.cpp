/*
 * Writes a picture with WritePng, decodes it through libpng in ReadPng and compares size and
 * pixels, so a slip in row order, channel order or row length shows up as a difference. WritePng
 * answers with a string: empty when the file was written, otherwise the reason it was not. ReadPng
 * answers a failure with an empty vector, which cannot equal the 407 pixels written.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include <png.h>

#include "host_paths.h"
#include "png_writer.h"

namespace korvane::host {
namespace {

// Reads a PNG back through libpng, as 0x00RRGGBB pixels.
std::vector<std::uint32_t> ReadPng(const std::filesystem::path& file, int& width, int& height) {
    png_image image;
    // libpng needs the structure's opaque pointer to be null before the read begins, so everything
    // is cleared first.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    // Beginning the read fills in the file's own format. Choosing RGB here makes libpng convert to
    // three bytes a pixel, and PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGB;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t index = 0; index < pixels.size(); ++index)
        pixels[index] = (std::uint32_t{bytes[index * 3]} << 16) | (std::uint32_t{bytes[index * 3 + 1]} << 8) |
                        bytes[index * 3 + 2];
    return pixels;
}

TEST(WritePng, WritesEveryPixelExactly) {
    TemporaryDirectory folder;
    // A row takes 37 * 3 = 111 bytes, not a multiple of four, so a mix-up over row padding would
    // show.
    const int width = 37, height = 11;
    std::mt19937 random(20240611);
    std::vector<std::uint32_t> pixels(width * height);
    // The top byte stays zero because ReadPng returns it as zero.
    for (std::uint32_t& pixel : pixels) pixel = random() & 0x00FFFFFFu;
    pixels[0] = 0x00FF0000;  // red in the top-left corner: the rows start at the top
    std::filesystem::path file = folder.Path() / "screen.png";
    ASSERT_EQ(WritePng(file, pixels.data(), width, height), "");
    int readWidth = 0, readHeight = 0;
    std::vector<std::uint32_t> read = ReadPng(file, readWidth, readHeight);
    EXPECT_EQ(readWidth, width);
    EXPECT_EQ(readHeight, height);
    EXPECT_EQ(read, pixels);
}

TEST(WritePng, SaysWhyItCannotWrite) {
    std::uint32_t pixel = 0;
    std::string error = WritePng("/nonexistent-folder/x/screen.png", &pixel, 1, 1);
    EXPECT_NE(error.find("cannot write /nonexistent-folder/x/screen.png"), std::string::npos) << error;
    EXPECT_NE(WritePng("/tmp/unused.png", nullptr, 0, 0), "");
}

}  // namespace
}  // namespace korvane::host
