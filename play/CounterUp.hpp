#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// A vehicle's riding clock: counts game seconds until its last finish-line crossing stops it.
// The player's stands still while a screen waits for the player (ClockHolds).
class CounterUp : public eng::Component {
public:
    float secondsCount = 0.f; // seconds of game time
    bool stopTimer = false;   // once set, counting stops for good

    void update() override;
    static void reflect(eng::TypeRegistry& types);

private:
    bool held();
};
