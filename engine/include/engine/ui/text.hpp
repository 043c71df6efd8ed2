#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"

namespace eng {

class Text : public Component {
public:
    static void reflect(TypeRegistry& types);
    std::string text;
    Vec4 color{1.f};
    float fontSize = 28.f;          // layout units
    std::string alignment = "center"; // "left", "center" or "right", vertically centred
};

} // namespace eng
