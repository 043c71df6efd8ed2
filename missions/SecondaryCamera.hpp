#pragma once

#include "engine/component.hpp"

namespace eng { class TypeRegistry; }

// A camera shot that plays once for 6 s of game time after it starts, with the in-game
// interface hidden, then gives the view back.
class SecondaryCamera : public eng::Component {
public:
    static constexpr float kShotSeconds = 6.f;

    void start() override;
    static void reflect(eng::TypeRegistry& types);

private:
    eng::Routine play();
    bool levelScreenUp() const; // pause, complete or failed: they keep the HUD hidden
};
