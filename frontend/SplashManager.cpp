/*
 * Chains two routines: splash optionally wipes the store and waits, then loadMenu starts the
 * background load and polls it once a frame until it is done.
 */
#include "frontend/SplashManager.hpp"

#include <cmath>
#include <sstream>

#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "frontend/SceneIndices.hpp"

void SplashManager::start() { startRoutine(splash()); }

eng::Routine SplashManager::splash() {
    if (deletePrefs) PrefsManager::DeleteAll();
    co_await eng::WaitForSeconds{kPauseSeconds};
    LoadButton();
}

void SplashManager::LoadButton() { startRoutine(loadMenu()); }

eng::Routine SplashManager::loadMenu() {
    co_await eng::NextFrame{};
    auto load = engine().loadSceneAsync(kMenuBuildIndex);
    // Holds the finished scene back; the loop below has to release it, or isDone would never turn
    // true.
    load->allowSceneActivation = false;
    std::ostringstream line;
    line << "Pro :" << load->progress();
    log().info(line.str());
    while (!load->isDone()) {
        // A missing label does not stop the load. Progress 0.45 reads "Loading 45%".
        if (require(m_Text, "m_Text"))
            m_Text->text = "Loading " + std::to_string(std::lround(load->progress() * 100.f)) + "%";
        if (load->progress() >= kActivationProgress) load->allowSceneActivation = true;
        co_await eng::NextFrame{};
    }
}

void SplashManager::reflect(eng::TypeRegistry& types) {
    types.add<SplashManager>("SplashManager")
        .field("deletePrefs", &SplashManager::deletePrefs)
        .field("m_Text", &SplashManager::m_Text)
        .op("LoadButton", &SplashManager::LoadButton);
}
