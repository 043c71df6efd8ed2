#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// World axes: +Y is up, +Z is forward, +X is right. A positive yaw turns +Z towards +X.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

// Euler angles in degrees, applied as roll (z), then pitch (x), then yaw (y).
Quat fromEulerDegrees(Vec3 degrees);
// The three turns fromEulerDegrees multiplies, (yaw * pitch) * roll, for callers that keep the
// ones that do not change; the same product of them is bit for bit fromEulerDegrees.
Quat yawTurn(float degrees);
Quat pitchTurn(float degrees);
Quat rollTurn(float degrees);
// The inverse of fromEulerDegrees, each angle in [0, 360).
Vec3 toEulerDegrees(Quat rotation);

float normalizeDegrees(float degrees); // into [0, 360)

} // namespace eng
