#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace test {

using Rgba = std::array<std::uint8_t, 4>;

// Picture files of one colour, encoded in memory.
std::vector<std::uint8_t> pngOf(int width, int height, Rgba colour);
std::vector<std::uint8_t> jpegOf(int width, int height, Rgba colour);

} // namespace test
