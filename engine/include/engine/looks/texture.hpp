#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace eng {

enum class PixelFormat { RGBA8 };

// Pixels in memory, rows from the top, ready for the renderer to upload. A texture made
// at run time is immutable once shared, so the renderer may key its GPU copy on the address.
struct Texture {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGBA8;
    bool mipmaps = false;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes for RGBA8
};

// A picture file that cannot be decoded; the message says why.
struct ImageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Largest side accepted from a file, so a hostile header cannot ask for gigabytes.
inline constexpr int kMaxImageSide = 4096;

// Decodes a PNG or JPEG file's bytes into RGBA8 pixels without mipmaps; throws ImageError.
Texture decodeImage(std::span<const std::uint8_t> bytes);
// Whether the bytes start like a PNG or JPEG file of an accepted size, without decoding.
bool looksLikeImage(std::span<const std::uint8_t> bytes);

// A greyscale picture at 16 bits a sample, rows from the top (8-bit files are widened so that
// 255 becomes 65535); height maps are read this way.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> samples;
};
// Decodes a PNG file's bytes (any channel count: the first channel is taken); throws ImageError.
GreyImage decodeGreyImage(std::span<const std::uint8_t> bytes);

} // namespace eng
