#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// Enters the player's vehicle into the race of its layout: gives it a race tracker with the
// layout's wrong-way sign when the layout starts. Vehicles carry no tracker of their own, as
// most levels are no race.
class RaceEntrant : public eng::Component {
public:
    eng::ComponentRef<eng::Text> wrongWayText;

    void start() override;
    static void reflect(eng::TypeRegistry& types);
};
