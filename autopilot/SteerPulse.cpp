/*
 * Carries the steer still owed between frames: a steady 0.25 from zero gives Right on frames 2, 6,
 * 10.
 */
#include "autopilot/SteerPulse.hpp"

#include <algorithm>

namespace skyshift {

SteerPulse::Key SteerPulse::next(float steer) {
    carried_ += std::clamp(steer, -1.f, 1.f);
    if (carried_ >= 0.5f) {
        carried_ -= 1.f;
        return Key::Right;
    }
    if (carried_ <= -0.5f) {
        carried_ += 1.f;
        return Key::Left;
    }
    return Key::None;
}

} // namespace skyshift
