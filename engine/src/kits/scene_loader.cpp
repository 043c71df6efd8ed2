/*
 * Loads a scene by name while showing a loading screen. LoadScene does the checks and starts the
 * load routine, which refreshes the progress display once a frame until the operation is done.
 */
#include "engine/kits/scene_loader.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

void SceneLoader::LoadScene(const std::string& sceneName) {
    if (loading_) return;
    GameObject& screen = loadingScreen ? *loadingScreen : gameObject();
    // The screen is switched on before the active check, since it may be this very object or one
    // of its parents.
    screen.setActive(true);
    if (!gameObject().activeInHierarchy()) {
        log().error("SceneLoader on " + gameObject().path() + " is inactive and cannot load '" + sceneName + "'");
        return;
    }
    loading_ = true;
    startRoutine(load(sceneName));
}

// The name is taken by value because the routine outlives the caller's reference across its waits.
Routine SceneLoader::load(std::string sceneName) {
    auto operation = engine().loadSceneAsync(sceneName);
    while (!operation->isDone()) {
        if (progressImage) progressImage->setFillAmount(operation->progress());
        if (progressText) progressText->text = std::to_string(std::lround(operation->progress() * 100)) + "%";
        co_await NextFrame{};
    }
    loading_ = false;
}

void SceneLoader::reflect(TypeRegistry& types) {
    types.add<SceneLoader>("SceneLoader")
        .field("loadingScreen", &SceneLoader::loadingScreen)
        .field("progressImage", &SceneLoader::progressImage)
        .field("progressText", &SceneLoader::progressText)
        .op("LoadScene", &SceneLoader::LoadScene);
}

} // namespace eng
