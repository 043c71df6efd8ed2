/*
 * Waking after the last career level sums the best stars, fills in the text and opens the panel.
 * The panel's free ride button stores the game mode and then hands the scene name to the loader
 * under LOADING.
 */
#include "play/CareerEnd.hpp"

#include "core/PrefsManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/engine.hpp"
#include "engine/kits/scene_loader.hpp"
#include "engine/scene/type_registry.hpp"

void CareerEnd::onEnable() {
    // Levels past lastLevel pass too, and so does a replay of the last one, so the panel opens
    // again then.
    if (PrefsManager::GetGameMode() == "free" || PrefsManager::GetCurrentLevel() < lastLevel) return;
    if (!require(panel, "panel")) return;
    int stars = 0; // each level's best, as the level records keep it
    for (int level = 1; level <= PrefsManager::kRecordLevels; ++level) stars += PrefsManager::GetBestStars(level);
    // Three stars are the most a level gives, so ten recorded levels make 30.
    const int most = 3 * PrefsManager::kRecordLevels;
    if (starsText) starsText->text = std::to_string(stars) + " of " + std::to_string(most) + " stars";
    panel->setActive(true);
    log().info("career complete: " + std::to_string(stars) + " of " + std::to_string(most) + " stars");
}

void CareerEnd::load(const std::string& scene) {
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShotSounds(SoundManager::Instance->click);
    if (!require(LOADING, "LOADING")) return;
    LOADING->setActive(true);
    auto* loader = LOADING->getComponentInChildren<eng::SceneLoader>();
    if (!loader) return reportMissing("LOADING SceneLoader");
    loader->LoadScene(scene);
}

void CareerEnd::FreeRide() {
    // The mode is stored before the load begins, so the new scene already finds it set to free.
    PrefsManager::SetGameMode("free");
    load("For AI Testing");
}

void CareerEnd::reflect(eng::TypeRegistry& types) {
    types.add<CareerEnd>("CareerEnd")
        .field("lastLevel", &CareerEnd::lastLevel)
        .field("panel", &CareerEnd::panel)
        .field("starsText", &CareerEnd::starsText)
        .field("LOADING", &CareerEnd::LOADING)
        .op("FreeRide", &CareerEnd::FreeRide);
}
