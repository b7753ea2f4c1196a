/*
 * Packs the 32-bit pixels into three-byte RGB rows, has libpng's simplified API encode them in
 * memory, and hands the finished bytes to ReplaceFile, whose message becomes the result.
 */
#include "png_writer.h"

#include <cstring>
#include <vector>

#include <png.h>

#include "file_output.h"

namespace korvane::host {

std::string WritePng(const std::filesystem::path& file, const std::uint32_t* pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels == nullptr) return "there is no screen to write";
    // Widened to std::size_t before multiplying, so that the product is not computed in int.
    std::vector<png_byte> rows(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t index = 0; index < static_cast<std::size_t>(width) * height; ++index) {
        std::uint32_t pixel = pixels[index];
        // Pixel 0x00123456 becomes the bytes 0x12, 0x34, 0x56; the top byte is dropped.
        rows[index * 3 + 0] = static_cast<png_byte>(pixel >> 16);
        rows[index * 3 + 1] = static_cast<png_byte>(pixel >> 8);
        rows[index * 3 + 2] = static_cast<png_byte>(pixel);
    }
    png_image image;
    // libpng expects the structure zeroed before its fields are set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The picture is made in memory first, so that a failure to write it loses no older file.
    png_alloc_size_t size = 0;
    // This call only learns the size; the second one writes into a buffer that large.
    if (!png_image_write_get_memory_size(image, size, 0, rows.data(), width * 3, nullptr)) {
        std::string message = "cannot make the picture for " + file.string() + ": " + image.message;
        png_image_free(&image);
        return message;
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rows.data(), width * 3, nullptr)) {
        std::string message = "cannot make the picture for " + file.string() + ": " + image.message;
        png_image_free(&image);
        return message;
    }
    bytes.resize(size);
    return ReplaceFile(file, bytes);
}

}  // namespace korvane::host
