/*
 * Accumulates a yaw and writes the resulting rotation, while the turntable decides when. start()
 * and onEnable() enrol the component, onDisable() and onDestroy() withdraw it, and the turntable's
 * loop calls turn() in between.
 */
#include "ambient/Rotate.hpp"

#include <bit>
#include <cstdint>

#include "ambient/Turntable.hpp"
#include "engine/engine.hpp"

namespace {
// Comparing bits lets a NaN angle match itself, so it does not force the turns to be made again
// each frame.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
} // namespace

void Rotate::start() {
    angle = transform().eulerAngles();
    // Set before add(), which copies this pointer into the turntable's list.
    turned_ = &transform();
    Turntable::of(engine()).add(*this);
}

void Rotate::onEnable() {
    if (turned_) Turntable::of(engine()).add(*this); // started before
}

void Rotate::onDisable() {
    // Looks the service up instead of calling of(), which would make a turntable just to remove
    // from it.
    if (auto* table = engine().service<Turntable>()) table->remove(*this);
}

void Rotate::onDestroy() { onDisable(); }

void Rotate::keepTilt() {
    if (tiltKept_ && sameBits(keptFor_.x, angle.x) && sameBits(keptFor_.y, angle.z)) return;
    pitch_ = eng::pitchTurn(angle.x);
    roll_ = eng::rollTurn(angle.z);
    keptFor_ = {angle.x, angle.z};
    tiltKept_ = true;
}

// The same product as setEulerAngles(angle), with only the yaw's turn made each frame; and
// the same local rotation as setRotation makes of it.
void Rotate::turn(float degrees, const eng::GameObject*& parent, eng::Quat& toParent) {
    angle.y += degrees;
    keepTilt();
    const eng::Quat world = eng::yawTurn(angle.y) * pitch_ * roll_;
    const eng::GameObject* above = turned_->gameObject().parent();
    if (!above) return turned_->setLocalRotation(world);
    if (above != parent) {
        parent = above;
        toParent = glm::inverse(above->transform().rotation());
    }
    turned_->setLocalRotation(toParent * world);
}

void Rotate::reflect(eng::TypeRegistry& types) { types.add<Rotate>("Rotate").field("angle", &Rotate::angle); }
