#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// The fleeing thief's pose: its animation runs for `time` seconds after start, then freezes.
class GangThief : public eng::Component {
public:
    float time = 1.f; // seconds of game time

    void start() override;
    static void reflect(eng::TypeRegistry& types);

private:
    eng::Routine freeze();
};
