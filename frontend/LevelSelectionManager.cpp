/*
 * Passes the level choice on through the preferences store: the scene load carries no level with
 * it, so SetLevelValue has to run before LoadGamePlay for the new choice to be in place.
 */
#include "frontend/LevelSelectionManager.hpp"

#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "frontend/SceneIndices.hpp"

void LevelSelectionManager::SetLevelValue(int level) { PrefsManager::SetCurrentLevel(level); }

void LevelSelectionManager::LoadGamePlay() { engine().loadScene(kGameplayBuildIndex); }

void LevelSelectionManager::reflect(eng::TypeRegistry& types) {
    types.add<LevelSelectionManager>("LevelSelectionManager")
        .op("SetLevelValue", &LevelSelectionManager::SetLevelValue)
        .op("LoadGamePlay", &LevelSelectionManager::LoadGamePlay);
}
