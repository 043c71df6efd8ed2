#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// A camera shot that plays once for 6 s of game time after it starts, with the in-game
// whole HUD off the screen, then gives the view and the HUD back.
class SecondaryCamera : public eng::Component {
public:
    static constexpr float kShotSeconds = 6.f;

    void start() override;
    static void reflect(eng::TypeRegistry& types);

private:
    eng::Routine play();
};
