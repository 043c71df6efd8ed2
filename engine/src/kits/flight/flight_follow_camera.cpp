/*
 * Keeps a camera behind a followed object, at a set distance and height. A remembered yaw eases
 * round to the object's heading and places the camera on a circle about it, so the horizontal
 * distance stays fixed while height eases on its own. Changing the object through setTarget clears
 * that yaw, and the next lateUpdate chooses a new starting one.
 */
#include "engine/kits/flight/flight_follow_camera.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/kits/flight/look_at.hpp"
#include "engine/kits/vehicle_kit_hooks.hpp"

namespace eng {

namespace {

float easing(float rate, float seconds) { return 1.f - std::exp(-std::max(rate, 0.f) * seconds); }

// Degrees of yaw that face along `v` on the ground, or nothing when `v` is vertical.
std::optional<float> yawOf(Vec3 v) {
    if (v.x * v.x + v.z * v.z < 1e-8f) return std::nullopt;
    return glm::degrees(std::atan2(v.x, v.z));
}

// Goes the short way round: from 350 to 10 the sum is -160, which wraps to 200 and gives a turn of
// 20, not -340.
float shortestTurn(float from, float to) { return normalizeDegrees(to - from + 180.f) - 180.f; }

} // namespace

void FlightFollowCamera::setTarget(GameObject* object) {
    target = object;
    orbitYaw_.reset();
}

void FlightFollowCamera::start() {
    if (auto* hooks = engine().service<VehicleKitHooks>())
        if (GameObject* vehicle = hooks->playerVehicle()) setTarget(vehicle);
}

void FlightFollowCamera::lateUpdate() {
    GameObject* followed = target.get();
    if (!followed) return;
    const float dt = engine().time().deltaTime();
    const Transform& aim = followed->transform();
    const Vec3 aimPosition = aim.position();
    Vec3 position = transform().position();

    // The first yaw is the direction from camera to target, so the orbit starts on the side where
    // the camera already stands. Directly above or below, the target's heading is used, or 0 if
    // that is vertical too.
    if (!orbitYaw_) orbitYaw_ = yawOf(aimPosition - position).value_or(yawOf(aim.forward()).value_or(0.f));
    // A target pointing straight up or down has no yaw, and the orbit then holds still.
    if (auto wanted = yawOf(aim.forward()))
        *orbitYaw_ += shortestTurn(*orbitYaw_, *wanted) * easing(rotationDamping, dt);
    *orbitYaw_ = normalizeDegrees(*orbitYaw_);

    const float y = position.y + (aimPosition.y + height - position.y) * easing(positionDamping, dt);
    const Vec3 behind = glm::angleAxis(glm::radians(*orbitYaw_), kUp) * kForward * distance;
    position = aimPosition - behind;
    position.y = y;
    transform().setPosition(position);
    transform().setRotation(lookRotation(aimPosition + kUp * lookHeight - position));
}

} // namespace eng
