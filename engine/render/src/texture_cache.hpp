#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "gl_handle.hpp"

namespace eng {
class Log;
}

namespace eng::render {

// Pictures of the content folder as sRGB textures with mipmaps, decoded by stb_image once.
// A picture that cannot be read is logged once and has no texture (0).
class TextureCache {
public:
    TextureCache(std::filesystem::path contentRoot, Log& log) : root_(std::move(contentRoot)), log_(log) {}
    GLuint get(const std::string& path);
    void setAnisotropy(float anisotropy);

private:
    std::filesystem::path root_;
    Log& log_;
    float anisotropy_ = 1.f;
    std::map<std::string, GlTexture, std::less<>> textures_;
};

} // namespace eng::render
