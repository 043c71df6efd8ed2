#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// A police unit closing in: heads for the meeting point, refreshed every 0.2 s, until it is
// within 1 unit of the thief.
class PoliceCatchManager : public eng::Component {
public:
    static constexpr float kCheckSeconds = 0.2f;  // game time
    static constexpr float kCatchDistance = 1.f;

    eng::ObjectRef enemy;  // the thief
    eng::ObjectRef player; // the meeting point
    bool isCatch = false;
    float distance = 0.f;  // to the thief, last measured

    void start() override;
    static void reflect(eng::TypeRegistry& types);

private:
    eng::Routine closeIn();
};
