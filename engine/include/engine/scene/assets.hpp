#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/math.hpp"
#include "engine/looks/texture.hpp"

namespace eng {

// A sound file of the content folder. Only its path matters until sound output exists.
struct AudioClip {
    std::string path;
    std::string name() const;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A picture shown by UI images: a file of the content folder (by `path`), or one made at
// run time from decoded pixels (`texture` set, `path` empty).
struct Sprite {
    std::string path;
    std::shared_ptr<const Texture> texture; // whole texture is the picture
    Vec2 pivot{0.5f, 0.5f};                // 0..1 from the bottom left
    float pixelsPerUnit = 100.f;

    static std::shared_ptr<const Sprite> fromTexture(Texture texture, Vec2 pivot, float pixelsPerUnit);
};
using SpriteRef = std::shared_ptr<const Sprite>;

// A stored scene object (with children) that can be instantiated, read from a content file.
struct Template {
    std::string path;       // content-relative file name, e.g. "templates/Bike0.json"
    nlohmann::json object;  // the object description
};
using TemplateRef = std::shared_ptr<const Template>;

} // namespace eng
