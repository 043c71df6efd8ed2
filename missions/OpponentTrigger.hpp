#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// An opponent's reactions to the course: the finish stops its clock once, nitro pickups
// start its nitro effects.
class OpponentTrigger : public eng::Component {
public:
    eng::ObjectRef blueNos;   // effect objects with a particle system
    eng::ObjectRef yellowNos;
    bool IsOnce = true;       // the finish still counts

    void onTriggerEnter(eng::GameObject& other) override;
    static void reflect(eng::TypeRegistry& types);

private:
    void startEffect(eng::GameObject& pickup, const eng::ObjectRef& effect, const char* field);
};
