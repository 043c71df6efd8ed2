/*
 * Turns picture files and run-time pixels into textures and hands out their ids, which the cache
 * goes on owning. Files are kept by path for the life of the cache; run-time pictures are kept by
 * address and dropped after their source has gone. An upload leaves its texture bound to the
 * active unit, so callers bind what they need afterwards.
 */
#include "texture_cache.hpp"

#include <algorithm>

#include <stb_image.h>

#include "engine/scene/assets.hpp"
#include "engine/base/log.hpp"
#include "engine/looks/texture.hpp"

namespace eng::render {

namespace {
// The wish is cut to what the driver offers: 16 on a driver with a limit of 8 sets 8.
void applyAnisotropy(GLuint texture, float anisotropy) {
    if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") && epoxy_gl_version() < 46) return;
    GLfloat most = 1.f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::clamp(anisotropy, 1.f, most));
}
} // namespace

GLuint TextureCache::get(const std::string& path) {
    // A picture that failed is stored as well, with an empty handle, so later calls end here and
    // do not try the file again.
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    GlTexture texture;
    int w = 0, h = 0, channels = 0;
    const std::string file = (root_ / path).string();
    // Asking for 4 channels makes the pixels match `GL_RGBA` whatever the file holds, and makes
    // each row a multiple of 4 bytes, OpenGL's default row alignment.
    if (stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
        texture = makeTexture();
        glBindTexture(GL_TEXTURE_2D, texture.get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        stbi_image_free(pixels);
        applyAnisotropy(texture.get(), anisotropy_);
    } else {
        log_.error("picture " + path + " cannot be decoded: " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    }
    // Read before the move below, which hands the texture over to the map.
    const GLuint id = texture.get();
    textures_.emplace(path, std::move(texture));
    return id;
}

GLuint TextureCache::get(const Sprite& sprite) {
    const std::shared_ptr<const Texture>& source = sprite.texture;
    if (!source) return sprite.path.empty() ? 0 : get(sprite.path);
    if (auto it = uploaded_.find(source.get()); it != uploaded_.end()) {
        if (it->second.source.lock() == source) return it->second.texture.get();
        uploaded_.erase(it);
    }
    // The sweep runs only when a picture is not found, so uploads of released textures stay until
    // the next such call.
    std::erase_if(uploaded_, [](const auto& entry) { return entry.second.source.expired(); });
    // The upload reads width * height * 4 bytes, 16384 for 64 by 64, so a buffer of another size
    // must not reach it. The refusal is not stored, and the check repeats on each call.
    if (source->format != PixelFormat::RGBA8 || source->width <= 0 || source->height <= 0 ||
        source->pixels.size() != static_cast<std::size_t>(source->width) * source->height * 4)
        return 0;
    GlTexture texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, source->width, source->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, source->pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (source->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, source->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLuint id = texture.get();
    uploaded_.emplace(source.get(), Uploaded{source, std::move(texture)});
    return id;
}

void TextureCache::setAnisotropy(float anisotropy) {
    if (anisotropy == anisotropy_) return;
    anisotropy_ = anisotropy;
    // Only pictures from files are adjusted, and the empty handles of failed ones are passed over.
    for (auto& [path, texture] : textures_)
        if (texture) applyAnisotropy(texture.get(), anisotropy);
}

} // namespace eng::render
