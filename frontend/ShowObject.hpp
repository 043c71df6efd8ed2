#pragma once

#include <string_view>

#include "engine/component.hpp"
#include "engine/game_object.hpp"

// Shows or hides a designer's object; a missing one is reported once under `field` of `caller`.
inline void showObject(const eng::Component& caller, const eng::ObjectRef& object, std::string_view field, bool visible) {
    if (caller.require(object, field)) object->setActive(visible);
}
