#pragma once

#include "engine/base/math.hpp"

namespace eng {

// Where and how hard two solid colliders met, seen from the object being told.
struct ContactInfo {
    Vec3 point{0.f};              // world metres
    Vec3 normal{0.f, 1.f, 0.f};   // world, from the other collider towards the receiver
    float relativeSpeed = 0.f;    // metres per second, of the two bodies just before the step
};

} // namespace eng
