#pragma once

#include "engine/component.hpp"

namespace eng { class TypeRegistry; }

// The level-complete screen. For now only the flag that tells a reloaded gameplay scene it
// was reloaded by the replay button.
class LevelCompleteScript : public eng::Component {
public:
    static bool oneTimeInstantiate;

    static void reflect(eng::TypeRegistry& types);
};
