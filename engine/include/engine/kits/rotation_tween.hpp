#pragma once

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"

namespace eng {

// Turns its object's local rotation from `from` to `to` and back (or round again), e.g. a
// wing flapping. Runs while enabled and playing; counts game time.
class RotationTween : public Component {
public:
    static void reflect(TypeRegistry& types);
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    Vec3 from{0.f};          // local Euler degrees
    Vec3 to{0.f};            // local Euler degrees
    float duration = 0.5f;   // seconds of game time for one sweep
    int style = static_cast<int>(Style::PingPong);
    bool playOnEnable = false;

    void PlayForward();      // starts from `from` towards `to`
    bool isPlaying() const { return playing_; }
    float progress() const { return elapsed_ / (duration > 0.f ? duration : 1.f); }

    void onEnable() override;
    void update() override;

    bool playing_ = false;
    float elapsed_ = 0.f;
    bool backwards_ = false;
};

} // namespace eng
