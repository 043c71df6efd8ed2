/*
 * Hides its own object through a delayed call; the string given to invoke has to match the op name
 * in reflect.
 */
#include "frontend/LoadingScript.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

void LoadingScript::start() { invoke("False", time); }

void LoadingScript::False() { gameObject().setActive(false); }

void LoadingScript::reflect(eng::TypeRegistry& types) {
    types.add<LoadingScript>("LoadingScript").field("time", &LoadingScript::time).op("False", &LoadingScript::False);
}
