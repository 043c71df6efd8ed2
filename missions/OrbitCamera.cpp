/*
 * Places the camera around its target from two angles, x for yaw and y for pitch. start takes them
 * from the camera's current rotation, update turns x while ObjectiveHandler::Rot is set, and
 * lateUpdate clamps y and writes rotation and position.
 */
#include "missions/OrbitCamera.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "missions/ObjectiveHandler.hpp"

float OrbitCamera::clampAngle(float angle, float min, float max) {
    // With the default pitch limits 400 becomes 40, while 800 only comes down to 440 and so ends
    // at 80.
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return std::clamp(angle, min, max);
}

void OrbitCamera::start() {
    const eng::Vec3 angles = transform().eulerAngles();
    x = angles.y;
    // Euler angles come in 0..360; a camera pitched up a little starts at -5, not 355.
    y = angles.x > 180.f ? angles.x - 360.f : angles.x;
}

void OrbitCamera::update() {
    // Spins by the physics step, as the designer tuned it.
    if (ObjectiveHandler::Rot) x += kSpinDegreesPerSecond * engine().time().fixedDeltaTime();
}

void OrbitCamera::lateUpdate() {
    if (!target) return;
    y = clampAngle(y, yMinLimit, yMaxLimit);
    const eng::Quat rotation = eng::fromEulerDegrees({y, x, 0.f});
    transform().setRotation(rotation);
    // The offset is turned by the rotation, so the target stays straight ahead; with both angles 0
    // and distance 10 the camera stands at the target's z minus 10.
    transform().setPosition(target->transform().position() + rotation * eng::Vec3{0.f, 0.f, -distance});
}

void OrbitCamera::reflect(eng::TypeRegistry& types) {
    types.add<OrbitCamera>("OrbitCamera")
        .field("target", &OrbitCamera::target)
        .field("distance", &OrbitCamera::distance)
        .field("yMinLimit", &OrbitCamera::yMinLimit)
        .field("yMaxLimit", &OrbitCamera::yMaxLimit)
        .field("x", &OrbitCamera::x)
        .field("y", &OrbitCamera::y);
}
