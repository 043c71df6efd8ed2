#pragma once

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"

namespace eng { class TypeRegistry; }

// Turns its object about its local vertical axis at `RotarSpeed` degrees per second of game
// time, keeping the local pitch and roll it started with. The yaw stays within (-360, 360),
// with the sign of the turning.
class Rotator_it : public eng::Component {
public:
    eng::Vec3 OriginalRotate{0.f}; // local Euler degrees at start
    float rotateDegree = 0.f;      // current local yaw, degrees
    float RotarSpeed = 0.f;        // degrees per second

    void start() override;
    void update() override;
    static void reflect(eng::TypeRegistry& types);
};
