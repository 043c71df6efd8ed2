#pragma once

#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace eng { class TypeRegistry; }

// The rider's reactions to the level's trigger volumes and the vehicle's look for riding and
// flying. Only the references are here so far; the contact handling builds on them.
class TriggerObject : public eng::Component {
public:
    eng::ObjectRef coinEffect;     // coin pickup effect
    eng::ObjectRef blueNos;        // blue nitro pickup effect
    eng::ObjectRef flyCoinEffect;  // checkpoint-ring pickup effect
    eng::ObjectRef lapobject;      // lap marker of the finish crossed last
    bool IsOnce = true;            // finish line armed
    eng::ObjectRef arrow;          // pointer arrow, aimed by mission components
    eng::ObjectRef wings;
    eng::ObjectRef PlayerBody;
    eng::ObjectRef shadow;
    eng::ObjectRef flyNitroEffect;

    static void reflect(eng::TypeRegistry& types);
};
