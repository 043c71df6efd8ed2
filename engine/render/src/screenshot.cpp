#include "screenshot.hpp"

#include <algorithm>
#include <vector>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "engine/platform/atomic_file.hpp"

namespace eng::render {

std::string writeScreenshot(const std::string& file, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return "the window has no size";
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom-up; a PNG's top-down.
    const std::size_t stride = static_cast<std::size_t>(size.x) * 3;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < size.y; ++y)
        std::copy_n(pixels.data() + (size.y - 1 - y) * stride, stride, flipped.data() + y * stride);
    // Encoded in memory and written as a dump is, so that a full disk is reported and never
    // leaves an empty or torn picture behind.
    std::string png;
    const auto append = [](void* context, void* data, int length) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(length));
    };
    if (!stbi_write_png_to_func(append, &png, size.x, size.y, 3, flipped.data(), static_cast<int>(stride)))
        return "cannot encode the picture";
    return writeOutputFile(file, png);
}

} // namespace eng::render
