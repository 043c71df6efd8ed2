#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// Turntable of the showroom: turns its object once around its own up axis every two seconds
// of game time, as long as the object is active.
class DogRotationLevlScript : public eng::Component {
public:
    static constexpr float kTurnSeconds = 2.f; // game time per full turn

    void onEnable() override;

    static void reflect(eng::TypeRegistry& types);

private:
    eng::Routine turn();
};
