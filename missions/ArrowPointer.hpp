#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// A pointer that turns to the thief, or on an investigation level to the evidence, from 2 s
// after start, on every physics step.
class ArrowPointer : public eng::Component {
public:
    static constexpr float kDelaySeconds = 2.f; // game time

    eng::ObjectRef enemy; // the current target
    bool isInvestigatedLevel = false;

    void ShowPointer();

    void start() override;
    void fixedUpdate() override;
    static void reflect(eng::TypeRegistry& types);

private:
    eng::Routine pickTarget();
};
