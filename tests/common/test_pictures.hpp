#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace test {

using Rgba = std::array<std::uint8_t, 4>;

// Picture files of one colour, encoded in memory.
std::vector<std::uint8_t> pngOf(int width, int height, Rgba colour);
std::vector<std::uint8_t> jpegOf(int width, int height, Rgba colour);
// A PNG of the given pixels, rows from the top: one byte a pixel (grey) or four (RGBA).
std::vector<std::uint8_t> pngOfGrey(int width, int height, const std::vector<std::uint8_t>& samples);
std::vector<std::uint8_t> pngOfPixels(int width, int height, const std::vector<Rgba>& pixels);

} // namespace test
