#pragma once

#include <memory>

#include "autopilot/Goal.hpp"
#include "autopilot/GoalFinder.hpp"
#include "autopilot/LevelResult.hpp"
#include "autopilot/ScreenHands.hpp"
#include "autopilot/SteerPulse.hpp"

namespace eng {
class Engine;
class FlightController;
class MotorbikeController;
} // namespace eng

namespace skyshift {

class WorldProbe;

struct AutopilotSettings {
    bool pressNext = false; // on the level-complete screen, go on to the next level
    float throttle = 1.f;   // how far the throttle is held whenever it is opened on the ground
};

// Plays the game the way a player would, for a showcase and for tests that prove the levels:
// at the start of every frame it looks at the level and the screens and presses, holds and
// lets go of the player's inputs ("throttle", "reverse", "left", "right"), clicks the
// on-screen buttons (fly, the panels' close buttons, next) and drags the flight's height
// slider. It never writes game state or moves anything itself.
//
// It rides towards what the level asks for (GoalFinder), slowing for corners, stopping in
// zones that must be waited in, keeping behind a thief and steering round walls; it takes off
// when the goal hangs in the air or lies across water, flies at the goal's height, and sinks
// for the automatic landing once the goal is on dry ground ahead.
class Autopilot {
public:
    Autopilot(eng::Engine& engine, AutopilotSettings settings);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Starts an autopilot that lives as long as `engine` (one of the engine's services).
    static void install(eng::Engine& engine, AutopilotSettings settings);

private:
    void frame();
    void judgeGoal(eng::GameObject& vehicle, const WorldProbe& probe, bool flying);
    void ride(eng::GameObject& vehicle, eng::MotorbikeController& bike, const WorldProbe& probe);
    void fly(eng::GameObject& vehicle, eng::FlightController& flight, const WorldProbe& probe);
    bool takeOff();
    void steer(float amount);
    void hold(const char* input, bool down);
    void holdThrottle(bool open);
    void letGo();

    eng::Engine& engine_;
    AutopilotSettings settings_;
    int hook_ = 0;
    ScreenHands screens_;
    LevelResult result_;
    GoalFinder goals_;
    SteerPulse pulse_;
    eng::ObjectRef level_;        // the level start-up's object of the level being played
    Goal goal_;
    double judgedAt_ = -1.0;      // game time the goal was last judged
    bool goalInTheAir_ = false;
    bool goalAcrossWater_ = false;
    double slowSince_ = -1.0;     // game time since the throttle has been open without moving
    double backUpUntil_ = -1.0;   // game time until which the bike backs out of where it is stuck
};

} // namespace skyshift
