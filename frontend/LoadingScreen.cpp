/*
 * Shows the loading screen before looking for its loader, so the screen stays up even when the
 * loader is missing and only a report follows.
 */
#include "frontend/LoadingScreen.hpp"

#include "engine/kits/scene_loader.hpp"

void loadBehind(const eng::Component& caller, const eng::ObjectRef& screen, std::string_view field,
                const std::string& scene) {
    if (!caller.require(screen, field)) return;
    screen->setActive(true);
    auto* loader = screen->getComponentInChildren<eng::SceneLoader>();
    if (!loader) return caller.reportMissing(std::string(field) + " SceneLoader");
    loader->LoadScene(scene);
}
