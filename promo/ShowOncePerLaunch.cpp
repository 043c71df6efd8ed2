#include "promo/ShowOncePerLaunch.hpp"

#include "engine/game_object.hpp"
#include "engine/type_registry.hpp"

void ShowOncePerLaunch::awake() {
    if (_shown) {
        gameObject().setActive(false);
        return;
    }
    _shown = true;
}

void ShowOncePerLaunch::reflect(eng::TypeRegistry& types) { types.add<ShowOncePerLaunch>("ShowOncePerLaunch"); }
