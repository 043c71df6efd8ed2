#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// Switches the wings' two jet effects, now or after a delay of game time.
class ParticilController : public eng::Component {
public:
    eng::ObjectRef fireparticleLeft;
    eng::ObjectRef fireparticlRight;

    void ActiveObject();
    void UnActiveObject();
    void ActiveAfter(float seconds);
    void UnActiveAfter(float seconds);

    static void reflect(eng::TypeRegistry& types);

private:
    void setJets(bool active);
};
