/*
 * Turns PNG and JPEG bytes into RGBA textures or, from PNG alone, into 16-bit grey samples. Both
 * decoders and looksLikeImage go through checkHeader, which tests the signature, the byte count
 * and the picture's sides before stb_image decodes any pixels. Failures are thrown as ImageError,
 * which looksLikeImage turns into false. Decoded pixels are copied into the result, and
 * stb_image's own buffer is freed on return.
 */
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include <stb_image.h>

#include "engine/looks/texture.hpp"

namespace eng {

namespace {

bool isPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first, so memcmp does not read past the end of a short input.
    return b.size() >= sizeof signature && std::memcmp(b.data(), signature, sizeof signature) == 0;
}
bool isJpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

struct Header {
    int width = 0, height = 0;
};

// stb_image reads more formats than PNG and JPEG; only those two are accepted here.
Header checkHeader(std::span<const std::uint8_t> bytes) {
    if (!isPng(bytes) && !isJpeg(bytes)) throw ImageError("not a PNG or JPEG image");
    // stb_image takes the length as an int, so a larger count would not survive the casts below
    // and in the decoders.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw ImageError("image file too large");
    Header h;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &h.width, &h.height, &channels))
        throw ImageError(std::string("cannot read the image header: ") + stbi_failure_reason());
    // Refused here, before memory for the pixels is allocated.
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxImageSide || h.height > kMaxImageSide)
        throw ImageError("image of " + std::to_string(h.width) + "x" + std::to_string(h.height) + " pixels is out of range (at most " +
                         std::to_string(kMaxImageSide) + " a side)");
    return h;
}

} // namespace

bool looksLikeImage(std::span<const std::uint8_t> bytes) {
    try {
        // Only the header is examined, so true does not promise that decoding succeeds: a file cut
        // off after its header still passes.
        checkHeader(bytes);
        return true;
    } catch (const ImageError&) {
        return false;
    }
}

Texture decodeImage(std::span<const std::uint8_t> bytes) {
    checkHeader(bytes);
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds; channels receives the file's own
    // count and plays no part in the size below. The unique_ptr frees the buffer even if the copy
    // throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) throw ImageError(std::string("cannot decode the image: ") + stbi_failure_reason());
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.format = PixelFormat::RGBA8;
    texture.mipmaps = false;
    // The sides are widened before multiplying, so the product is not formed in int. A picture of
    // 2 by 3 pixels takes 24 bytes.
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    texture.pixels.assign(pixels.get(), pixels.get() + size);
    return texture;
}

GreyImage decodeGreyImage(std::span<const std::uint8_t> bytes) {
    checkHeader(bytes);
    if (!isPng(bytes)) throw ImageError("a height map must be a PNG image");
    int width = 0, height = 0, channels = 0;
    // Asks for one channel of 16 bits. stb_image widens an 8-bit sample by repeating its byte, so
    // 0x80 becomes 0x8080 and 0xff the full 0xffff.
    std::unique_ptr<stbi_us, void (*)(void*)> samples(
        stbi_load_16_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 1), stbi_image_free);
    if (!samples) throw ImageError(std::string("cannot decode the image: ") + stbi_failure_reason());
    GreyImage image;
    image.width = width;
    image.height = height;
    // The pointer counts samples, not bytes, so width times height is the whole length.
    image.samples.assign(samples.get(), samples.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return image;
}

} // namespace eng
