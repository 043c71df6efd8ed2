#pragma once

#include "engine/component.hpp"

namespace eng { class TypeRegistry; }

// A vehicle's riding clock: counts game seconds until its last finish-line crossing stops it.
class CounterUp : public eng::Component {
public:
    float secondsCount = 0.f; // seconds of game time
    bool stopTimer = false;   // once set, counting stops for good

    void update() override;
    static void reflect(eng::TypeRegistry& types);
};
