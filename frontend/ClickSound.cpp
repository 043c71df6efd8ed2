/*
 * Looks up the shared sound manager and plays its click once.
 */
#include "frontend/ClickSound.hpp"

#include "core/SoundManager.hpp"

void playClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShotSounds(SoundManager::Instance->click);
}
