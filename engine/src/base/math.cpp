#include "engine/base/math.hpp"

#include <cmath>

namespace eng {

Quat yawTurn(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }
Quat pitchTurn(float degrees) { return glm::angleAxis(glm::radians(degrees), kRight); }
Quat rollTurn(float degrees) { return glm::angleAxis(glm::radians(degrees), kForward); }

Quat fromEulerDegrees(Vec3 degrees) { return yawTurn(degrees.y) * pitchTurn(degrees.x) * rollTurn(degrees.z); }

float normalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0.f) d += 360.f;
    if (d >= 360.f - 1e-4f || d == 0.f) d = 0.f; // also turns -0 into 0
    return d;
}

Vec3 toEulerDegrees(Quat rotation) {
    // For R = Ry * Rx * Rz: R[1][2] = -sin(x), R[0][2] = sin(y)cos(x), R[2][2] = cos(y)cos(x),
    // R[1][0] = cos(x)sin(z), R[1][1] = cos(x)cos(z)   (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; }; // glm is column-major
    // cos(x) >= 0 comes from the column that holds sin(y)cos(x) and cos(y)cos(x); atan2 keeps the
    // pitch exact close to straight up or down, where asin of a rounded sine is not.
    const float cx = std::hypot(at(0, 2), at(2, 2));
    const float x = std::atan2(-at(1, 2), cx);
    float y, z;
    if (cx > 1e-5f) { // yaw and roll stay apart down to a few thousandths of a degree from vertical
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else { // gimbal lock: fold roll into yaw
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.f;
    }
    return {normalizeDegrees(glm::degrees(x)), normalizeDegrees(glm::degrees(y)),
            normalizeDegrees(glm::degrees(z))};
}

} // namespace eng
