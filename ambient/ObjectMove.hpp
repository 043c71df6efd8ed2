#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// Drifts its object along the world z axis at `timeToReachTarget` units per second of game time.
class ObjectMove : public eng::Component {
public:
    float timeToReachTarget = 0.05f; // units per second, despite the name

    void update() override;
    static void reflect(eng::TypeRegistry& types);
};
