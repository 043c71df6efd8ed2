#pragma once

#include "engine/scene/game_object.hpp"

namespace skyshift {

// The referenced object while it is on screen or on the map (active in the hierarchy), else null.
inline eng::GameObject* shown(const eng::ObjectRef& ref) {
    eng::GameObject* object = ref.get();
    return object && object->activeInHierarchy() ? object : nullptr;
}

} // namespace skyshift
