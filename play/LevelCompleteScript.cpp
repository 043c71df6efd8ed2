#include "play/LevelCompleteScript.hpp"

#include "engine/type_registry.hpp"

bool LevelCompleteScript::oneTimeInstantiate = false;

void LevelCompleteScript::reflect(eng::TypeRegistry& types) { types.add<LevelCompleteScript>("LevelCompleteScript"); }
