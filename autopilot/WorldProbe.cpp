#include "autopilot/WorldProbe.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace skyshift {

namespace {
constexpr float kRayFrom = 250.f;        // metres above the point a downward ray starts
constexpr float kRayLength = 750.f;      // metres
constexpr float kWaterStep = 6.f;        // metres between looks along a path
constexpr int kThroughTriggers = 6;      // other volumes a ray may pass before it gives up
constexpr float kProbeHeights[] = {0.6f, 1.1f}; // metres above the vehicle's origin
constexpr float kProbeRadius = 0.5f;            // metres: wider than the rider's own check
constexpr float kRideableNormalUp = 0.5f; // steeper than this is a wall
constexpr const char* kWaterTag = "Water";
constexpr const char* kPropsLayer = "Props";

bool isWater(const eng::GameObject* object) {
    for (; object; object = object->parent())
        if (object->compareTag(kWaterTag)) return true;
    return false;
}

eng::Vec3 along(float headingDeg) {
    const float r = glm::radians(headingDeg);
    return {std::sin(r), 0.f, std::cos(r)};
}
} // namespace

std::optional<float> WorldProbe::groundBelow(eng::Vec3 point) const {
    auto* world = eng::PhysicsWorld::of(engine_);
    if (!world) return std::nullopt;
    eng::QueryFilter solid;
    solid.ignoreHierarchy = &vehicle_;
    const auto hit = world->raycast(point + eng::Vec3{0.f, kRayFrom, 0.f}, -eng::kUp, kRayLength, solid);
    if (!hit) return std::nullopt;
    return hit->point.y;
}

bool WorldProbe::waterBelow(eng::Vec3 point) const {
    auto* world = eng::PhysicsWorld::of(engine_);
    if (!world) return false;
    eng::QueryFilter any;
    any.ignoreHierarchy = &vehicle_;
    any.hitTriggers = true;
    eng::Vec3 from = point + eng::Vec3{0.f, kRayFrom, 0.f};
    float left = kRayLength;
    for (int i = 0; i <= kThroughTriggers && left > 0.f; ++i) {
        const auto hit = world->raycast(from, -eng::kUp, left, any);
        if (!hit) return false;
        if (isWater(hit->object)) return true;
        if (!hit->collider || !hit->collider->isTrigger()) return false; // solid ground first
        // A coin or a ring over the water: look on below it.
        const float step = hit->distance + 0.05f;
        from.y -= step;
        left -= step;
    }
    return false;
}

bool WorldProbe::waterBetween(eng::Vec3 from, eng::Vec3 to) const {
    const float length = std::hypot(to.x - from.x, to.z - from.z);
    const int looks = static_cast<int>(length / kWaterStep);
    for (int i = 1; i <= looks; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(looks + 1);
        if (waterBelow(from + (to - from) * t)) return true;
    }
    return waterBelow(to);
}

std::optional<float> WorldProbe::obstacleAhead(eng::Vec3 from, float headingDeg, float reach) const {
    auto* world = eng::PhysicsWorld::of(engine_);
    if (!world) return std::nullopt;
    eng::QueryFilter solid;
    solid.ignoreHierarchy = &vehicle_;
    solid.ignoreLayers = {kPropsLayer};
    std::optional<float> nearest;
    // Low for a rider or a crate, at the chest for a wall's edge. A slope one could ride up
    // is no obstacle, but anything that moves on a body is, however it is met.
    for (const float height : kProbeHeights) {
        const auto hit = world->sphereCast(from + eng::Vec3{0.f, height, 0.f}, kProbeRadius, along(headingDeg), reach, solid);
        if (!hit || (!hit->body && hit->normal.y >= kRideableNormalUp)) continue;
        if (!nearest || hit->distance < *nearest) nearest = hit->distance;
    }
    return nearest;
}

std::optional<float> WorldProbe::riderInLane(eng::Vec3 from, float headingDeg, float ahead, float halfWidth) const {
    auto* world = eng::PhysicsWorld::of(engine_);
    if (!world) return std::nullopt;
    eng::QueryFilter solid;
    solid.ignoreHierarchy = &vehicle_;
    const eng::Vec3 forward = along(headingDeg);
    const eng::Vec3 right{forward.z, 0.f, -forward.x};
    const float radius = std::hypot(ahead * 0.5f, halfWidth);
    std::optional<float> nearest;
    for (eng::GameObject* other : world->overlapSphere(from + forward * (ahead * 0.5f), radius, solid)) {
        if (!other->getComponent<eng::Rigidbody>()) continue;
        const eng::Vec3 d = other->transform().position() - from;
        const float inFront = glm::dot(d, forward);
        if (inFront < 0.f || inFront > ahead || std::abs(glm::dot(d, right)) > halfWidth) continue;
        if (!nearest || inFront < *nearest) nearest = inFront;
    }
    return nearest;
}

} // namespace skyshift
