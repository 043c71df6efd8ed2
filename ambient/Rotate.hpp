#pragma once

#include <cstddef>
#include <limits>

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"

namespace eng { class TypeRegistry; class Transform; }
class Turntable;

// Turns its object about the world's vertical axis at 100 degrees per second of game time,
// on the engine's turntable while it is started, active and enabled.
class Rotate : public eng::Component {
public:
    static constexpr float kDegreesPerSecond = 100.f;
    eng::Vec3 angle{0.f}; // world Euler degrees, from the object's at start

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static void reflect(eng::TypeRegistry& types);

private:
    friend class Turntable;
    static constexpr std::size_t kNotTurning = std::numeric_limits<std::size_t>::max();
    // One frame's turn of `degrees`. `toParent` turns world rotations into `parent`'s; it is
    // kept between calls for the coins that share a parent.
    void turn(float degrees, const eng::GameObject*& parent, eng::Quat& toParent);
    std::size_t turnIndex_ = kNotTurning;
    eng::Transform* turned_ = nullptr; // the object's, kept for the turntable's loop
    // The pitch and roll turns of `angle`, made again only when those angles change.
    void keepTilt();
    eng::Vec2 keptFor_{0.f};
    bool tiltKept_ = false;
    eng::Quat pitch_{1.f, 0.f, 0.f, 0.f};
    eng::Quat roll_{1.f, 0.f, 0.f, 0.f};
};
