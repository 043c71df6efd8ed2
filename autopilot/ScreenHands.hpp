#pragma once

#include "engine/scene/game_object.hpp"

namespace eng {
class Engine;
class Button;
} // namespace eng

namespace skyshift {

// The autopilot's hand on the screens: closes a full-screen ad once it can be closed, the
// objective panel at level start and the flight information panel, and on the level-complete
// screen presses next when asked to. Only through the buttons and inputs a player uses.
class ScreenHands {
public:
    explicit ScreenHands(eng::Engine& engine) : engine_(engine) {}

    // Presses what the screens ask for this frame (real seconds `now`). True while a panel
    // or an ad holds the game, so there is nothing to drive.
    bool frame(double now, bool pressNext);

private:
    bool closeAd();
    bool closePanel(eng::GameObject* panel, const char* preferredOperation, double now);
    void pressNextWhenShown(double now);

    eng::Engine& engine_;
    bool closeHeld_ = false;
    eng::ObjectRef panel_;     // the panel being looked at
    double panelSeenAt_ = 0.0; // real seconds
    eng::ObjectRef buttons_;   // the level-complete buttons once shown
    double buttonsSeenAt_ = 0.0;
};

// The first active, interactable button at or below `root` whose click calls `operation`,
// else the first active, interactable one; null when none.
eng::Button* buttonIn(eng::GameObject& root, const char* operation);

} // namespace skyshift
