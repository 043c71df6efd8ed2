#pragma once

#include <string>
#include <vector>

#include "engine/base/math.hpp"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

// What a ray, sweep or overlap query may report.
struct QueryFilter {
    std::vector<std::string> ignoreLayers{};
    const GameObject* ignoreHierarchy = nullptr; // skips the colliders of this object and its descendants
    bool hitTriggers = false;
};

// The nearest collider a ray or sweep met. The pointers are valid for the current frame.
struct RaycastHit {
    GameObject* object = nullptr; // the collider's object
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;    // the body the collider moves with, if any
    Vec3 point{0.f};              // world metres
    Vec3 normal{0.f, 1.f, 0.f};   // world, away from the surface that was hit
    float distance = 0.f;         // metres along the query direction
    std::string layer;
};

} // namespace eng
