#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// A bare level selector: stores the level and loads the gameplay scene without a loading screen.
class LevelSelectionManager : public eng::Component {
public:
    void SetLevelValue(int level);
    void LoadGamePlay();

    static void reflect(eng::TypeRegistry& types);
};
