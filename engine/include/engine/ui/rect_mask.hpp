#pragma once

#include "engine/scene/component.hpp"

namespace eng {

// Its children are drawn and pressed only inside this object's rectangle: the viewport of a
// scrolling list.
class RectMask : public Component {
public:
    static void reflect(TypeRegistry& types);
};

} // namespace eng
