/*
 * Builds the progression text from stored preferences at each call, so progress must be saved
 * before an event is sent.
 */
#include "services/Progression.hpp"

#include "core/PrefsManager.hpp"

namespace skyshift {

std::string progressionText() {
    return "Mode " + PrefsManager::GetGameMode() + " Level " + std::to_string(PrefsManager::GetCurrentLevel());
}

void sendProgression(eng::Engine& engine, eng::ProgressionStatus status) {
    eng::Analytics::of(engine).progressionEvent(status, progressionText());
}

} // namespace skyshift
