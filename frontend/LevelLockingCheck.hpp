#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// On a level button laid out locked (lock icon as second child, not interactable): unlocks it
// when the stored unlock level has reached the button's level.
class LevelLockingCheck : public eng::Component {
public:
    int ID = 1; // the button's level number

    void start() override;

    static void reflect(eng::TypeRegistry& types);
};
