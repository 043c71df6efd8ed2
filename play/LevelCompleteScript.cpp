/*
 * Handles the level-complete screen. Each time it is enabled it reports the finished level, may
 * unlock the next one and plays the completion sound. Both buttons then store the level to ride
 * and reload the gameplay scene through the loader under LOADING; they differ in the level stored
 * and in the replay flag.
 */
#include "play/LevelCompleteScript.hpp"
#include "core/SaturatingMath.hpp"

#include "core/PrefsManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/engine.hpp"
#include "engine/kits/scene_loader.hpp"
#include "services/Data.hpp"

bool LevelCompleteScript::oneTimeInstantiate = false;

void LevelCompleteScript::start() { oneTimeInstantiate = false; }

void LevelCompleteScript::onEnable() {
    const int level = PrefsManager::GetCurrentLevel();
    if (level > kLastLevelWithNext) {
        show(nextbutton, "nextbutton", false);
    }
    Data::SendCompleteEvent(level, PrefsManager::GetCoinsValue(), PrefsManager::GetSelectedPlayerValue());
    // Only finishing the newest unlocked level moves the lock, and by one: with the lock at 3,
    // level 3 makes it 4, while level 2 leaves it alone.
    if (level >= PrefsManager::GetLevelLocking()) PrefsManager::SetLevelLocking(PrefsManager::GetLevelLocking() + 1);
    if (SoundManager::Instance) SoundManager::Instance->PlayAudioOnce(SoundManager::Instance->LevelComplete);
    else log().warning("LevelCompleteScript: no SoundManager to play the completion sound");
}

// Uses LOADING unchecked, so callers must have passed require() first.
void LevelCompleteScript::load() {
    auto* loader = LOADING->getComponentInChildren<eng::SceneLoader>();
    if (!loader) return reportMissing("LOADING SceneLoader");
    loader->LoadScene(kGameplayScene);
}

void LevelCompleteScript::playClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShotSounds(SoundManager::Instance->click);
}

void LevelCompleteScript::NextButtonEvent() {
    if (!require(LOADING, "LOADING")) return;
    LOADING->setActive(true);
    PrefsManager::SetCurrentLevel(saturatingAdd(PrefsManager::GetCurrentLevel(), 1));
    gameObject().setActive(false);
    load();
    playClick();
}

void LevelCompleteScript::ReplayButtonEvent() {
    if (!require(LOADING, "LOADING")) return;
    LOADING->setActive(true);
    PrefsManager::SetCurrentLevel(PrefsManager::GetCurrentLevel());
    // Must stay set until the scene is loaded again; start() of this screen clears it.
    oneTimeInstantiate = true;
    load();
    gameObject().setActive(false);
    playClick();
}

void LevelCompleteScript::reflect(eng::TypeRegistry& types) {
    types.add<LevelCompleteScript>("LevelCompleteScript")
        .field("LOADING", &LevelCompleteScript::LOADING)
        .field("nextbutton", &LevelCompleteScript::nextbutton)
        .op("NextButtonEvent", &LevelCompleteScript::NextButtonEvent)
        .op("ReplayButtonEvent", &LevelCompleteScript::ReplayButtonEvent);
}
