#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// A volume of the thief's route: the thief entering it is sent on to the next one.
class WaypointReached : public eng::Component {
public:
    eng::ObjectRef nextDestination;
    eng::ObjectRef enemy; // the thief, looked up at start

    void start() override;
    void onTriggerEnter(eng::GameObject& other) override;
    static void reflect(eng::TypeRegistry& types);
};
