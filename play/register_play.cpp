#include "play/register_play.hpp"

#include "play/CounterUp.hpp"
#include "play/LevelCompleteScript.hpp"
#include "play/LevelManger.hpp"
#include "play/LevelSpawningManager.hpp"
#include "play/TriggerObject.hpp"

namespace skyshift {

void registerPlayComponents(eng::TypeRegistry& types) {
    LevelManger::reflect(types);
    LevelSpawningManager::reflect(types);
    LevelData::reflect(types);
    LevelCompleteScript::reflect(types);
    TriggerObject::reflect(types);
    CounterUp::reflect(types);
}

} // namespace skyshift
