/*
 * Looks through the root objects in order and uses the first scene loader found to load
 * "MenuScene".
 */
#include "frontend/SceneSwitch_VK.hpp"

#include "engine/engine.hpp"
#include "engine/kits/scene_loader.hpp"

void SceneSwitch_VK::start() {
    eng::SceneLoader* loader = nullptr;
    for (const auto& root : engine().roots()) {
        // Roots that outlive scene loads are skipped, so a loader carried over from an earlier
        // scene is not chosen.
        if (root->survivesSceneLoads()) continue;
        if ((loader = root->getComponentInChildren<eng::SceneLoader>(true))) break;
    }
    if (!loader) return log().error("SceneSwitch_VK on " + gameObject().path() + ": no SceneLoader in the scene");
    loader->LoadScene("MenuScene");
}

void SceneSwitch_VK::reflect(eng::TypeRegistry& types) { types.add<SceneSwitch_VK>("SceneSwitch_VK"); }
