/*
 * Checks that PNG and JPEG bytes decode to RGBA8 pixels and that files which are cut short, too
 * large or of another format throw ImageError. Good pictures are made in memory, and the damaged
 * ones are cut or patched copies of them. The quick check looksLikeImage is tested alongside and
 * answers with a bool instead of an exception.
 */
#include "engine/looks/texture.hpp"

#include "common/test_pictures.hpp"

#include <gtest/gtest.h>

using eng::decodeImage;
using eng::ImageError;

TEST(ImageDecoding, PngAndJpegBecomeRgbaPixelsWithoutMipmaps) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        int tolerance; // JPEG is lossy
    };
    const test::Rgba orange{250, 120, 10, 255};
    const Case cases[] = {{"png", test::pngOf(3, 2, orange), 0}, {"jpeg", test::jpegOf(3, 2, orange), 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Texture texture = decodeImage(c.file);
        EXPECT_EQ(texture.width, 3);
        EXPECT_EQ(texture.height, 2);
        EXPECT_EQ(texture.format, eng::PixelFormat::RGBA8);
        EXPECT_FALSE(texture.mipmaps);
        // Asserted, because the loop below indexes into the pixels: 3 * 2 * 4 = 24 bytes.
        ASSERT_EQ(texture.pixels.size(), 3u * 2u * 4u);
        // The first four bytes are the first pixel's channels. JPEG stores no alpha, so the
        // decoder has to fill in 255.
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(texture.pixels[static_cast<std::size_t>(channel)], orange[static_cast<std::size_t>(channel)], c.tolerance);
        EXPECT_TRUE(eng::looksLikeImage(c.file));
    }
}

TEST(ImageDecoding, FilesThatAreNoAcceptedPictureAreRefused) {
    auto png = test::pngOf(4, 4, {1, 2, 3, 255});
    auto truncated = std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // A PNG header that claims 100000 x 100000 pixels (IHDR width and height, big-endian).
    auto huge = png;
    const std::uint8_t side[] = {0x00, 0x01, 0x86, 0xa0};
    // In a PNG the width starts at byte 16, after the 8-byte signature and the 4-byte length and
    // 4-byte type of the first chunk; the height follows at byte 20.
    std::copy(std::begin(side), std::end(side), huge.begin() + 16);
    std::copy(std::begin(side), std::end(side), huge.begin() + 20);
    // Cut short after a valid header: a picture must decode whole or not at all.
    auto pngWithoutEnd = std::vector<std::uint8_t>(png.begin(), png.end() - 12); // no IEND chunk
    const auto jpeg = test::jpegOf(64, 64, {200, 30, 90, 255});
    auto jpegHalf = std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 3 / 4));
    auto jpegWithoutEnd = std::vector<std::uint8_t>(jpeg.begin(), jpeg.end() - 2); // no end-of-image marker
    const std::string html = "<html><body>Not found</body></html>";
    const std::string bmp = "BM\x36\0\0\0\0\0\0\0\x36\0\0\0";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The order matters: the html entry is used again below as cases[1].
    const Case cases[] = {
        {"empty", {}},
        {"html", {html.begin(), html.end()}},
        {"another format", {bmp.begin(), bmp.end()}},
        {"truncated png", truncated},
        {"header too large", huge},
        {"png without its end chunk", pngWithoutEnd},
        {"jpeg cut in its scan", jpegHalf},
        {"jpeg without its end marker", jpegWithoutEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decodeImage(c.bytes), ImageError);
    }
    EXPECT_FALSE(eng::looksLikeImage(cases[1].bytes));
    // The signature is intact here, so the quick check must look at the claimed size as well.
    EXPECT_FALSE(eng::looksLikeImage(huge));
    // The uncut JPEG decodes, so it is the cuts that make its shortened copies fail.
    EXPECT_NO_THROW(decodeImage(jpeg));
}
