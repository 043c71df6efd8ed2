#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// A place of an objective level: the rider reaching it reports to the objective list once
// ("Progressed" or "EnemyKilled") and the place goes.
class ObjectiveZone : public eng::Component {
public:
    std::string report = "Progressed";

    void onTriggerEnter(eng::GameObject& other) override;
    static void reflect(eng::TypeRegistry& types);
};
