#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// A damped follow camera: trails its target at a fixed distance behind and height above,
// catching up with its heading and height at the damping rates, always facing it.
class CameraFollow : public eng::Component {
public:
    eng::ObjectRef target;
    float distance = 10.f;       // metres behind, across the ground
    float height = 5.f;          // metres above
    float heightDamping = 2.f;   // per second
    float rotationDamping = 3.f; // per second

    // From `from` towards `to` by `t` (0..1) the short way round the circle, in degrees.
    static float lerpAngle(float from, float to, float t);

    void lateUpdate() override;
    static void reflect(eng::TypeRegistry& types);
};
