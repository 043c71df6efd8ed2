#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// The flight interface: the height slider, the boost button and the information panel that
// holds the take-off freeze until the player closes it.
class UIGameController : public eng::Component {
public:
    static UIGameController* runtime;

    eng::ObjectRef InfoPanel;
    eng::ComponentRef<eng::Slider> slider; // its value is the flight controller's engine force

    void Controll_Height();
    void Boostups();
    void BoostDown();
    void ShowInfo();
    void ShowInfoPanel(bool show);
    void HideInfo();
    void HideInfoDontSeeAgain();
    // The take-off waits for the player: the panel is open (even under a hidden HUD).
    bool panelOpen() const { return InfoPanel && InfoPanel->activeSelf() && gameObject().activeSelf(); }

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    static void reflect(eng::TypeRegistry& types);

private:
    void setBoost(bool on);
    void showPanel(bool show); // the panel up holds the level's clocks too
};
