#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "gl_handle.hpp"

namespace eng {
class Log;
struct Sprite;
struct Texture;
} // namespace eng

namespace eng::render {

// Pictures of the content folder as sRGB textures with mipmaps, decoded by stb_image once.
// A picture that cannot be read is logged once and has no texture (0). Pictures made at run
// time (a sprite's own decoded pixels, e.g. a downloaded icon) are uploaded once per texture
// and let go when the game lets go of the texture.
class TextureCache {
public:
    TextureCache(std::filesystem::path contentRoot, Log& log) : root_(std::move(contentRoot)), log_(log) {}
    GLuint get(const std::string& path);
    GLuint get(const Sprite& sprite);
    void setAnisotropy(float anisotropy);

private:
    std::filesystem::path root_;
    Log& log_;
    float anisotropy_ = 1.f;
    std::map<std::string, GlTexture, std::less<>> textures_;
    struct Uploaded {
        std::weak_ptr<const Texture> source; // the address alone could be reused by a later texture
        GlTexture texture;
    };
    std::map<const Texture*, Uploaded> uploaded_;
};

} // namespace eng::render
