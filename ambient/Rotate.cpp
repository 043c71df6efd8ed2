#include "ambient/Rotate.hpp"

#include <bit>
#include <cstdint>

#include "engine/engine.hpp"

namespace {
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
} // namespace

void Rotate::start() { angle = transform().eulerAngles(); }

void Rotate::keepTilt() {
    if (tiltKept_ && sameBits(keptFor_.x, angle.x) && sameBits(keptFor_.y, angle.z)) return;
    pitch_ = eng::pitchTurn(angle.x);
    roll_ = eng::rollTurn(angle.z);
    keptFor_ = {angle.x, angle.z};
    tiltKept_ = true;
}

// The same product as setEulerAngles(angle), with only the yaw's turn made each frame.
void Rotate::update() {
    angle.y += kDegreesPerSecond * engine().time().deltaTime();
    keepTilt();
    transform().setRotation(eng::yawTurn(angle.y) * pitch_ * roll_);
}

void Rotate::reflect(eng::TypeRegistry& types) { types.add<Rotate>("Rotate").field("angle", &Rotate::angle); }
