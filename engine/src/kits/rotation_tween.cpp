/*
 * Turns an object's local rotation from one set of Euler angles to another over a set duration,
 * once, in a loop or back and forth. PlayForward sets the starting state, and update then advances
 * elapsed_ each frame and derives the pose from it.
 */
#include "engine/kits/rotation_tween.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

void RotationTween::PlayForward() {
    playing_ = true;
    backwards_ = false;
    elapsed_ = 0.f;
    transform().setLocalRotation(fromEulerDegrees(from));
}

void RotationTween::onEnable() {
    if (playOnEnable) PlayForward();
}

void RotationTween::update() {
    if (!playing_) return;
    // The floor keeps a zero or negative duration from dividing by zero below or looping for ever.
    const float length = std::max(duration, 1e-4f);
    elapsed_ += engine().time().deltaTime();
    while (elapsed_ >= length) {
        if (static_cast<Style>(style) == Style::Once) {
            // Pinning the time to the full length makes t exactly 1, so the last pose is the end
            // rotation.
            elapsed_ = length;
            playing_ = false;
            break;
        }
        // The remainder is kept so long frames lose no time: with length 2 and elapsed 5, two
        // passes leave 1, and PingPong flips twice.
        elapsed_ -= length;
        if (static_cast<Style>(style) == Style::PingPong) backwards_ = !backwards_;
    }
    float t = elapsed_ / length;
    if (backwards_) t = 1.f - t;
    transform().setLocalRotation(glm::slerp(fromEulerDegrees(from), fromEulerDegrees(to), t));
}

void RotationTween::reflect(TypeRegistry& types) {
    types.add<RotationTween>("RotationTween")
        .field("from", &RotationTween::from)
        .field("to", &RotationTween::to)
        .field("duration", &RotationTween::duration)
        .field("style", &RotationTween::style)
        .field("playOnEnable", &RotationTween::playOnEnable)
        .field("playing", &RotationTween::playing_)
        .op("PlayForward", &RotationTween::PlayForward);
}

} // namespace eng
