#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

// Loads a scene by name behind its loading screen: shows the screen, loads the scene in
// the background and lets it replace the current one as soon as it is ready, filling the
// progress image (if any) meanwhile.
class SceneLoader : public Component {
public:
    static void reflect(TypeRegistry& types);
    ObjectRef loadingScreen;             // shown while loading; empty: this object
    ComponentRef<Image> progressImage;   // optional fill of the progress
    ComponentRef<Text> progressText;     // optional "45%"

    void LoadScene(const std::string& sceneName);
    bool isLoading() const { return loading_; }

private:
    Routine load(std::string sceneName);
    bool loading_ = false;
};

} // namespace eng
