#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// On a level button: shows the stars the level has earned and its best time, once the level is
// unlocked; a locked level shows neither.
class LevelRecordCard : public eng::Component {
public:
    int ID = 1; // the button's level number
    eng::ComponentRef<eng::Text> starsText;
    eng::ComponentRef<eng::Text> bestText;

    void start() override;
    static void reflect(eng::TypeRegistry& types);
};
