#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// A pointer that turns to the thief on every physics step from the start.
class ArrowThiefPointer : public eng::Component {
public:
    eng::ObjectRef enemy;

    void start() override;
    void fixedUpdate() override;
    static void reflect(eng::TypeRegistry& types);
};
