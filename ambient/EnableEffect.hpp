#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// Switches an effect on when the scene asks (e.g. an animation event at the finish).
class EnableEffect : public eng::Component {
public:
    eng::ObjectRef Effect;

    void EnableFinsihEffect();
    static void reflect(eng::TypeRegistry& types);
};
