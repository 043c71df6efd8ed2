#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// Lets the scene pick an animation: sets the integer parameter "param" of the animator on
// the same object.
class PlayerAnimationController : public eng::Component {
public:
    void PlayAnimation(int animValue);
    static void reflect(eng::TypeRegistry& types);
};
