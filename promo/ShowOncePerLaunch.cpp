/*
 * The first awake() of a launch sets a class-level flag; a later one finds it set and deactivates
 * its object.
 */
#include "promo/ShowOncePerLaunch.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

void ShowOncePerLaunch::awake() {
    if (_shown) {
        gameObject().setActive(false);
        return;
    }
    _shown = true;
}

void ShowOncePerLaunch::reflect(eng::TypeRegistry& types) { types.add<ShowOncePerLaunch>("ShowOncePerLaunch"); }
