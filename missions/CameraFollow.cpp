/*
 * Places the camera behind and above a target, easing yaw and height while the ground distance
 * stays fixed. lateUpdate() starts from the camera's present transform, so no separate easing
 * state is kept; lerpAngle() supplies the yaw.
 */
#include "missions/CameraFollow.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/kits/flight/look_at.hpp"

float CameraFollow::lerpAngle(float from, float to, float t) {
    // The remainder lies within 360 either way, so one correction is enough: from 350 to 10 gives
    // -340, then 20, and t = 0.5 gives 360 before normalizing.
    float delta = std::fmod(to - from, 360.f);
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    return eng::normalizeDegrees(from + delta * std::clamp(t, 0.f, 1.f));
}

void CameraFollow::lateUpdate() {
    if (!target) return;
    const float dt = engine().time().deltaTime();
    const eng::Vec3 goal = target->transform().position();
    const float yaw = lerpAngle(transform().eulerAngles().y, target->transform().eulerAngles().y, rotationDamping * dt);
    const float wantedHeight = goal.y + height;
    const float currentHeight = transform().position().y;
    // The clamp stops a long frame from overshooting: at damping 2, a 0.1 s frame closes 20% of
    // the gap.
    const float h = currentHeight + (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.f, 1.f);
    eng::Vec3 place = goal - eng::fromEulerDegrees({0.f, yaw, 0.f}) * eng::kForward * distance;
    place.y = h;
    transform().setPosition(place);
    // A zero vector has no direction, so the rotation is kept when camera and target coincide.
    if (goal != place) transform().setRotation(eng::lookRotation(goal - place));
}

void CameraFollow::reflect(eng::TypeRegistry& types) {
    types.add<CameraFollow>("CameraFollow")
        .field("target", &CameraFollow::target)
        .field("distance", &CameraFollow::distance)
        .field("height", &CameraFollow::height)
        .field("heightDamping", &CameraFollow::heightDamping)
        .field("rotationDamping", &CameraFollow::rotationDamping);
}
