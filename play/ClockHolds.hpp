#pragma once

#include <vector>

#include "engine/scene/game_object.hpp"

// The screens that wait for the player: while any of them is up, neither the level's countdown
// nor the player's riding clock runs, until the player rides off anyway. A screen is held on to
// weakly, so one that goes with its scene holds nothing; an engine service, so that missions
// can add their intros to it.
class ClockHolds {
public:
    // The clocks stand still while `screen` is active in the hierarchy.
    void holdWhileActive(eng::GameObject& screen);
    bool held();
    // The player rides: the screens up now wait no longer.
    void release() { screens_.clear(); }

private:
    std::vector<eng::ObjectRef> screens_;
};
