/*
 * Reads the stored level number at start, wraps it if it is too high, and instantiates the
 * template one index below it. The replay flag selects `Replay` or `CreateLevel`, which share one
 * path.
 */
#include "play/LevelSpawningManager.hpp"
#include "core/SaturatingMath.hpp"

#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "play/LevelCompleteScript.hpp"

void LevelSpawningManager::start() {
    // The wrap is written back to the preferences: 20 becomes 1 and uses index 0, while 19 stays
    // and uses index 18.
    if (PrefsManager::GetCurrentLevel() >= kFirstLevelToWrap) PrefsManager::SetCurrentLevel(1);
    if (LevelCompleteScript::oneTimeInstantiate) Replay();
    else CreateLevel();
}

void LevelSpawningManager::CreateLevel() { instantiateStoredLevel(); }

void LevelSpawningManager::Replay() { instantiateStoredLevel(); }

void LevelSpawningManager::instantiateStoredLevel() {
    const int index = saturatingAdd(PrefsManager::GetCurrentLevel(), -1);
    // A stored level of 0 gives -1 and is reported, with nothing instantiated.
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[index]) {
        reportMissing("levels[" + std::to_string(index) + "]");
        return;
    }
    engine().instantiate(*levels[index]);
}

// Registered without fields, as the type serves only as a marker.
void LevelData::reflect(eng::TypeRegistry& types) { types.add<LevelData>("LevelData"); }

void LevelSpawningManager::reflect(eng::TypeRegistry& types) {
    types.add<LevelSpawningManager>("LevelSpawningManager")
        .field("levels", &LevelSpawningManager::levels)
        .op("CreateLevel", &LevelSpawningManager::CreateLevel)
        .op("Replay", &LevelSpawningManager::Replay);
}
