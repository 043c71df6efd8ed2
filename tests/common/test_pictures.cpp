/*
 * Encodes PNG and JPEG files in memory for tests. The input is flattened to rows of bytes without
 * padding and handed to stb_image_write, whose output comes back through one callback into the
 * vector that is returned.
 */
#include "common/test_pictures.hpp"

#include <stb_image_write.h>

namespace test {

namespace {

// Repeats the four channel bytes once a pixel: 2 by 3 pixels give 24 bytes, and a zero width or
// height gives none.
std::vector<std::uint8_t> pixelsOf(int width, int height, Rgba colour) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), colour.begin(), colour.end());
    return pixels;
}

// stb may deliver one file in several chunks, so each call adds to the end of the vector behind
// `context`.
void append(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> pngOf(int width, int height, Rgba colour) {
    const auto pixels = pixelsOf(width, height, colour);
    std::vector<std::uint8_t> file;
    stbi_write_png_to_func(append, &file, width, height, 4, pixels.data(), width * 4);
    return file;
}

std::vector<std::uint8_t> jpegOf(int width, int height, Rgba colour) {
    const auto pixels = pixelsOf(width, height, colour);
    std::vector<std::uint8_t> file;
    // JPEG has no alpha, so the fourth channel is ignored; 95 is the quality out of 100.
    stbi_write_jpg_to_func(append, &file, width, height, 4, pixels.data(), 95);
    return file;
}

std::vector<std::uint8_t> pngOfGrey(int width, int height, const std::vector<std::uint8_t>& samples) {
    std::vector<std::uint8_t> file;
    // With one channel a row is `width` bytes, so `samples` must hold width * height of them.
    stbi_write_png_to_func(append, &file, width, height, 1, samples.data(), width);
    return file;
}

std::vector<std::uint8_t> pngOfPixels(int width, int height, const std::vector<Rgba>& pixels) {
    std::vector<std::uint8_t> flat;
    for (const Rgba& p : pixels) flat.insert(flat.end(), p.begin(), p.end());
    std::vector<std::uint8_t> file;
    stbi_write_png_to_func(append, &file, width, height, 4, flat.data(), width * 4);
    return file;
}

} // namespace test
