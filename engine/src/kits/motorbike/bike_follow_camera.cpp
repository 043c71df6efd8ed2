/*
 * Trails a vehicle with a camera whose distance and height depend on the chosen view. While it has
 * no target, lateUpdate asks the hooks for the player's vehicle; it then eases a yaw towards the
 * vehicle's heading, derives the place behind it and looks at a point above the vehicle. The
 * horizontal offset is eased relative to the vehicle, so steady speed does not stretch it, whereas
 * height is eased in world space.
 */
#include "engine/kits/motorbike/bike_follow_camera.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/kits/vehicle_kit_hooks.hpp"

namespace eng {

namespace {
float ease(float rate, float dt) { return 1.f - std::exp(-rate * dt); }

float headingOf(const Transform& t) {
    const Vec3 f = t.forward();
    if (f.x * f.x + f.z * f.z < 1e-8f) return 0.f;
    return glm::degrees(std::atan2(f.x, f.z));
}

// From 10 to 350 the sum is 520, which wraps to 160 and gives -20, the short way back across
// north.
float shortestTurn(float from, float to) { return normalizeDegrees(to - from + 180.f) - 180.f; }
} // namespace

void BikeFollowCamera::NextView() { viewMode = (viewMode + 1) % kViewCount; }

// Stored unchecked: lateUpdate uses the standard distance and height for a value that is neither
// Close nor Top.
void BikeFollowCamera::SetViewMode(int mode) { viewMode = mode; }

void BikeFollowCamera::start() { askForTarget(); }

void BikeFollowCamera::askForTarget() {
    if (auto* hooks = engine().service<VehicleKitHooks>())
        if (GameObject* vehicle = hooks->playerVehicle()) target = vehicle;
}

void BikeFollowCamera::lateUpdate() {
    if (!target) askForTarget();
    if (!target) return;
    const Transform& followed = target->transform();
    const float dt = engine().time().deltaTime();

    float back = distance, up = height;
    switch (static_cast<View>(viewMode)) {
    case View::Close: back = closeDistance, up = closeHeight; break;
    case View::Top: back = topDistance, up = topHeight; break;
    default: break;
    }

    // A new target is taken up where it is, without a sweep across the world.
    const bool firstSight = !followYaw_ || !(followed_ == target);
    followed_ = target;
    const float heading = headingOf(followed);
    if (firstSight) followYaw_ = heading;
    else *followYaw_ += shortestTurn(*followYaw_, heading) * ease(rotationDamping, dt);
    const float yaw = glm::radians(*followYaw_);
    // Unit vector against the heading: (0, 0, -1) at yaw 0 and (-1, 0, 0) at 90 degrees.
    const Vec3 behind{-std::sin(yaw), 0.f, -std::cos(yaw)};

    const Vec3 origin = followed.position();
    const Vec3 wantedOffset = behind * back;
    const float wantedHeight = origin.y + up;
    float y = wantedHeight;
    if (firstSight) {
        offset_ = wantedOffset;
    } else {
        offset_ = glm::mix(offset_, wantedOffset, ease(positionDamping, dt));
        y = glm::mix(transform().position().y, wantedHeight, ease(positionDamping, dt));
    }
    const Vec3 place{origin.x + offset_.x, y, origin.z + offset_.z};
    transform().setPosition(place);

    const Vec3 look = origin + kUp * lookHeight - place;
    // The camera sits on the point it should look at, so the new position stands and the previous
    // rotation is kept.
    if (glm::length(look) < 1e-4f) return;
    const Vec3 direction = glm::normalize(look);
    // Looking straight down, the top of the picture is the heading.
    const Vec3 screenUp = std::abs(direction.y) > 0.999f ? -behind : kUp;
    transform().setRotation(glm::quatLookAtLH(direction, screenUp));
}

} // namespace eng
