#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "autopilot/CoinGrid.hpp"

#include "autopilot/Goal.hpp"
#include "autopilot/WorldProbe.hpp"
#include "engine/scene/game_object.hpp"

namespace skyshift {

// Picks what the player should head for in the running level, the way a player reads the
// screen: the evidence first, a passenger zone the pointer arrow shows, the race's course
// ahead, the thief while he runs, whatever else the arrow points at, the objectives on the
// map, and in free ride the coins. It only reads the level.
class GoalFinder {
public:
    // `vehicle` is the player's vehicle of the running level; `speed` its speed in m/s.
    Goal find(eng::GameObject& vehicle, float speed, const WorldProbe& probe);
    // Forget what was learnt of the previous level (a scene load makes a new one).
    void reset();

private:
    bool evidence(eng::GameObject& vehicle, Goal& goal) const;
    bool zoneShownByArrow(eng::GameObject& vehicle, Goal& goal) const;
    bool raceCourse(eng::GameObject& vehicle, float speed, Goal& goal) const;
    bool thief(eng::GameObject& vehicle, Goal& goal);
    bool arrowTarget(eng::GameObject& vehicle, Goal& goal) const;
    bool objective(eng::GameObject& vehicle, Goal& goal) const;
    bool coin(eng::GameObject& vehicle, const WorldProbe& probe, Goal& goal);
    // Files the coins of `field` in the grid; learns which hang in the air.
    void fileCoins(const eng::GameObject& field, const WorldProbe& probe);
    bool inTheAir(const eng::GameObject& coin, eng::Vec3 at, const WorldProbe& probe);

    eng::ObjectRef thief_;
    double thiefMovedAt_ = 0.0; // game time the thief was last seen running
    // Whether a coin of this level hangs too high to take riding; coins never move.
    std::unordered_map<const eng::GameObject*, bool> coinInTheAir_;
    // The coin field as filed: its object, where each of its children stood, and the grid.
    eng::ObjectRef filedField_;
    std::vector<eng::Vec3> filedAt_;
    std::unique_ptr<CoinGrid> coinGrid_;
};

} // namespace skyshift
