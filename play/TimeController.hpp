#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// The level's countdown on the HUD: the limit of the stored level's table element counted
// down in game time, shown as minutes and seconds, with the time-up panel when it runs out.
// It stands still while a screen waits for the player (ClockHolds); free ride has none.
class TimeController : public eng::Component {
public:
    static bool isTimeOver;
    static constexpr const char* kTimeUpText = "Time's Up You Are Late ";
    static constexpr float kExtraSeconds = 10.f;

    eng::ComponentRef<eng::Text> timecounterText;
    eng::ComponentRef<eng::Text> TimeUptext; // its parent is the time-up panel
    std::vector<int> timeToCompleteLevels;   // whole seconds per level number modulo 10
    float timeToCompleteLevel = 0.f;         // seconds left
    int remainder = 0;
    bool freeRide = false; // no countdown, no time-up panel

    void starton_failtime(); // 10 more seconds; closes the time-up panel
    // "0" + minutes + ":" + two-digit seconds of `seconds` (truncated), e.g. 125 -> "02:05".
    static std::string display(float seconds);

    void start() override;
    void update() override;
    static void reflect(eng::TypeRegistry& types);
};
