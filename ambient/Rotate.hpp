#pragma once

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"

namespace eng { class TypeRegistry; }

// Turns its object about the world's vertical axis at 100 degrees per second of game time.
class Rotate : public eng::Component {
public:
    static constexpr float kDegreesPerSecond = 100.f;
    eng::Vec3 angle{0.f}; // world Euler degrees, from the object's at start

    void start() override;
    void update() override;
    static void reflect(eng::TypeRegistry& types);

private:
    // The pitch and roll turns of `angle`, made again only when those angles change.
    void keepTilt();
    eng::Vec2 keptFor_{0.f};
    bool tiltKept_ = false;
    eng::Quat pitch_{1.f, 0.f, 0.f, 0.f};
    eng::Quat roll_{1.f, 0.f, 0.f, 0.f};
};
