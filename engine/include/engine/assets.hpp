#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// A sound file of the content folder. Only its path matters until sound output exists.
struct AudioClip {
    std::string path;
    std::string name() const;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A picture of the content folder, used by UI images.
struct Sprite {
    std::string path;
};
using SpriteRef = std::shared_ptr<const Sprite>;

// A stored scene object (with children) that can be instantiated, read from a content file.
struct Template {
    std::string path;       // content-relative file name, e.g. "templates/Bike0.json"
    nlohmann::json object;  // the object description
};
using TemplateRef = std::shared_ptr<const Template>;

} // namespace eng
