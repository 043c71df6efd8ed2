#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// Lets its object come up once per launch: the promotion card greets the first menu and is
// put away on every later return to it.
class ShowOncePerLaunch : public eng::Component {
public:
    static inline bool _shown = false; // its object came up in this launch

    void awake() override;

    static void reflect(eng::TypeRegistry& types);
};
