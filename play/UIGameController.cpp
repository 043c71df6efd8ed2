/*
 * Connects the flight controls and the information panel to the selected vehicle and the game's
 * time scale. The slider and boost handlers look the vehicle up through LevelManger on every call,
 * so a changed selection takes effect without rewiring. While the stored tutorial setting is 1,
 * enabling the interface opens the panel; closing it through either Hide method sets time running
 * again. Other code finds the live instance through the static runtime pointer.
 */
#include "play/UIGameController.hpp"

#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "engine/kits/flight/flight_controller.hpp"
#include "play/ClockHolds.hpp"
#include "play/LevelManger.hpp"
#include "play/TriggerObject.hpp"

UIGameController* UIGameController::runtime = nullptr;

namespace {
eng::GameObject* playerVehicle() { return LevelManger::instance ? LevelManger::instance->selectPlayer.get() : nullptr; }
} // namespace

void UIGameController::awake() { runtime = this; }

void UIGameController::onDestroy() {
    // Clears the pointer only if it is still this object's, so that a newer instance which has
    // already taken over stays reachable.
    if (runtime == this) runtime = nullptr;
}

void UIGameController::onEnable() {
    if (PrefsManager::GetTutorial() == 1) {
        // The time scale is left alone here, so a freeze already in force lasts until the panel is
        // closed.
        showPanel(true);
    } else {
        engine().time().setTimeScale(1.f);
    }
}

void UIGameController::Controll_Height() {
    if (!require(slider, "slider")) return;
    eng::GameObject* vehicle = playerVehicle();
    auto* flight = vehicle ? vehicle->getComponent<eng::FlightController>() : nullptr;
    if (!flight) return reportMissing("selectPlayer FlightController");
    flight->engineForce = slider->value();
}

void UIGameController::Boostups() { setBoost(true); }

void UIGameController::BoostDown() { setBoost(false); }

void UIGameController::setBoost(bool on) {
    eng::GameObject* vehicle = playerVehicle();
    auto* flight = vehicle ? vehicle->getComponent<eng::FlightController>() : nullptr;
    if (!flight) return reportMissing("selectPlayer FlightController");
    // Set before the effect is looked up, so a vehicle without a nitro effect still boosts and
    // only the missing look is reported.
    flight->boost = on;
    auto* look = vehicle->getComponent<TriggerObject>();
    if (!look || !look->flyNitroEffect) return reportMissing("selectPlayer TriggerObject.flyNitroEffect");
    look->flyNitroEffect->setActive(on);
}

void UIGameController::showPanel(bool show) {
    if (!require(InfoPanel, "InfoPanel")) return;
    InfoPanel->setActive(show);
    // Only opening registers a hold. Hiding makes no release call, and showPanel(false) does not
    // touch the time scale either.
    if (show)
        if (auto* holds = engine().service<ClockHolds>()) holds->holdWhileActive(*InfoPanel);
}

void UIGameController::ShowInfo() { showPanel(true); }

void UIGameController::ShowInfoPanel(bool show) { showPanel(show); }

void UIGameController::HideInfo() {
    if (!require(InfoPanel, "InfoPanel")) return;
    InfoPanel->setActive(false);
    engine().time().setTimeScale(1.f);
}

void UIGameController::HideInfoDontSeeAgain() {
    if (!require(InfoPanel, "InfoPanel")) return;
    InfoPanel->setActive(false);
    engine().time().setTimeScale(1.f);
    // With 0 stored, the next onEnable() takes the other branch: no panel, and time runs straight
    // away.
    PrefsManager::SetTutorial(0);
}

void UIGameController::reflect(eng::TypeRegistry& types) {
    types.add<UIGameController>("UIGameController")
        .field("InfoPanel", &UIGameController::InfoPanel)
        .field("slider", &UIGameController::slider)
        .op("Controll_Height", &UIGameController::Controll_Height)
        .op("Boostups", &UIGameController::Boostups)
        .op("BoostDown", &UIGameController::BoostDown)
        .op("ShowInfo", &UIGameController::ShowInfo)
        .op("ShowInfoPanel", &UIGameController::ShowInfoPanel)
        .op("HideInfo", &UIGameController::HideInfo)
        .op("HideInfoDontSeeAgain", &UIGameController::HideInfoDontSeeAgain);
}
