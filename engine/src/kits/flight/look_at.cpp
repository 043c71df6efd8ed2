/*
 * Builds the rotation that points the forward axis along a direction, and uses it to turn an
 * object towards its target in lateUpdate.
 */
#include "engine/kits/flight/look_at.hpp"

#include <cmath>

namespace eng {

Quat lookRotation(Vec3 direction, Vec3 up) {
    const float length = glm::length(direction);
    // Too short to give a direction: the result is the identity rotation.
    if (length < 1e-6f) return Quat{1.f, 0.f, 0.f, 0.f};
    const Vec3 forward = direction / length;
    // With up +Y and forward +Z this order gives +X, so the three columns below form a rotation
    // and not a mirror image, as quat_cast needs.
    Vec3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-4f) right = glm::cross(kForward, forward); // looking along `up`
    right = glm::normalize(right);
    const Vec3 newUp = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, newUp, forward)));
}

void LookAt::lateUpdate() {
    GameObject* aim = target.get();
    if (!aim) return;
    const Vec3 direction = aim->transform().position() - transform().position();
    if (glm::length(direction) < 1e-4f) return; // on top of it: no way to face it
    transform().setRotation(lookRotation(direction));
}

} // namespace eng
