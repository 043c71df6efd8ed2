#pragma once

#include <string>

#include "engine/scene/game_object.hpp"

namespace eng {
class Engine;
}

namespace skyshift {

// What the autopilot tells the log of each level it plays: one line when the level starts
// (level, mission, vehicle, time limit) and one when it ends, e.g.
//   autopilot: level 3 (checkpoints) vehicle 9: complete after 41.2 s of 150 s, 3 stars, 60 coins
//   autopilot: level 5 (chase) vehicle 0: failed after 12.0 s of 180 s
// The time is the rider's clock when the level-complete screen appears (the one the stars are
// rated on); the coins are what the balance gained on the course, before the reward.
class LevelResult {
public:
    explicit LevelResult(eng::Engine& engine) : engine_(engine) {}
    void frame();

    // The kind of mission laid out below `layout`: "race", "chase", "investigation",
    // "objectives", "passenger", "checkpoints" or "ride".
    static std::string missionKind(const eng::GameObject& layout);
    // The same, told for the table of a level started with `vehicle`: "race of 3 laps",
    // "rings in the air", "checkpoints and flight", "passenger across water", ...
    static std::string missionTold(const eng::GameObject& layout, const eng::GameObject& vehicle, int laps);

private:
    void started();
    void ended(bool complete);

    eng::Engine& engine_;
    eng::ObjectRef level_; // the level start-up's object of the level watched
    std::string title_;    // "level 3 (checkpoints) vehicle 9"
    float limit_ = 0.f;    // seconds
    int coinsAtStart_ = 0;
    int coinsAtEnd_ = 0;
    float time_ = 0.f;
    bool completeSeen_ = false;
    bool reported_ = false;
};

} // namespace skyshift
