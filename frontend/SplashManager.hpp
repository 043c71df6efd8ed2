#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// The first scene: after a short pause loads the menu in the background, shows how far the
// load is and lets the menu replace the splash once it is ready.
class SplashManager : public eng::Component {
public:
    static constexpr float kPauseSeconds = 3.f;        // game time before the menu load starts
    static constexpr float kActivationProgress = 0.9f; // a held load stops here

    bool deletePrefs = false; // wipe the whole store first: a fresh start on every launch
    eng::ComponentRef<eng::Text> m_Text; // "Loading N%"

    void LoadButton();

    void start() override;

    static void reflect(eng::TypeRegistry& types);

private:
    eng::Routine splash();
    eng::Routine loadMenu();
};
