/*
 * Stands in for a player's taps on whatever covers the game. Each call to frame() checks the
 * screens in a fixed order and stops at the first that holds the game: an ad, the objective panel,
 * the level-complete, fail and pause menus, then the flight panel. Waits are kept as the object
 * last seen plus the time it was first seen, so frame() has to be called again and again with a
 * clock that runs forward.
 */
#include "autopilot/ScreenHands.hpp"

#include "autopilot/Shown.hpp"
#include "engine/ads/ads_sdk.hpp"
#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "play/LevelCompleteScript.hpp"
#include "play/MoneyCounterAdd.hpp"
#include "play/UIGameController.hpp"
#include "play/UIManagerObject.hpp"

namespace skyshift {

namespace {
// Real seconds a panel stays up before the autopilot closes it: long enough to be seen in
// the window, short next to a level's time limit.
constexpr double kReadingSeconds = 0.4;
constexpr double kLookAtRewardSeconds = 1.0;
constexpr const char* kCloseAdInput = "close";

} // namespace

eng::Button* buttonIn(eng::GameObject& root, const char* operation) {
    eng::Button* first = nullptr;
    for (eng::Button* button : root.getComponentsInChildren<eng::Button>()) {
        if (!button->interactable || !button->isActiveAndEnabled()) continue;
        for (const auto& binding : button->onClick)
            if (operation && binding.operation == operation) return button;
        if (!first) first = button;
    }
    return first;
}

bool ScreenHands::frame(double now, bool pressNext) {
    if (closeAd()) return true;
    if (UIManagerObject* screens = UIManagerObject::instance) {
        if (closePanel(shown(screens->ObjectivePanel), "DisableObjectivePanel", now)) return true;
        if (shown(screens->levelCompleteMenu)) {
            if (pressNext) pressNextWhenShown(now);
            return true;
        }
        // Nothing is pressed on the fail and pause menus, but the caller still learns that there
        // is nothing to drive.
        if (shown(screens->levelFailMenu) || shown(screens->pauseMenu)) return true;
    }
    if (UIGameController* flight = UIGameController::runtime)
        if (closePanel(shown(flight->InfoPanel), "HideInfo", now)) return true;
    return false;
}

bool ScreenHands::closeAd() {
    if (closeHeld_) {
        // A press is let go on the next frame, as a tap would be.
        engine_.input().release(kCloseAdInput);
        closeHeld_ = false;
    }
    // Looked up only after the release above, so a held press is let go even when the ad has gone
    // in the meantime.
    auto* ads = engine_.service<eng::ads::AdsSdk>();
    const auto overlay = ads ? ads->overlay() : std::nullopt;
    if (!overlay) return false;
    if (overlay->closable) {
        engine_.input().press(kCloseAdInput);
        closeHeld_ = true;
    }
    return true;
}

bool ScreenHands::closePanel(eng::GameObject* panel, const char* preferredOperation, double now) {
    if (!panel) return false;
    // The wait restarts only when a different panel turns up: one first seen at 10.0 is clicked
    // from 10.4 on.
    if (panel_.get() != panel) {
        panel_ = panel;
        panelSeenAt_ = now;
    }
    if (now - panelSeenAt_ < kReadingSeconds) return true;
    if (eng::Button* button = buttonIn(*panel, preferredOperation)) button->click();
    return true;
}

void ScreenHands::pressNextWhenShown(double now) {
    auto* screen = UIManagerObject::instance ? shown(UIManagerObject::instance->levelCompleteMenu) : nullptr;
    auto* script = screen ? screen->getComponent<LevelCompleteScript>() : nullptr;
    auto* counter = screen ? screen->getComponent<MoneyCounterAdd>() : nullptr;
    eng::GameObject* buttons = counter ? shown(counter->AllButton) : nullptr;
    if (!script || !buttons) return;
    if (buttons_.get() != buttons) {
        buttons_ = buttons;
        buttonsSeenAt_ = now;
    }
    if (now - buttonsSeenAt_ < kLookAtRewardSeconds) return;
    eng::GameObject* next = shown(script->nextbutton);
    auto* button = next ? next->getComponent<eng::Button>() : nullptr;
    // A click that works forgets the buttons, so their next showing gets the full wait again; one
    // that fails is tried again on the next call.
    if (button && button->click()) buttons_ = {};
}

} // namespace skyshift
