/*
 * Hands a level's result line to the recorder and results services, each only if it exists, and
 * builds the time and coins part of that line from the selected vehicle. A lacking vehicle or
 * component counts as zero.
 */
#include "play/RunReport.hpp"

#include <charconv>

#include "engine/engine.hpp"
#include "engine/run/run_recording.hpp"
#include "play/CounterUp.hpp"
#include "play/LevelManger.hpp"
#include "play/TriggerObject.hpp"

void reportLevelEnd(eng::Engine& engine, const std::string& line) {
    if (auto* recorder = engine.service<eng::RunRecorder>()) recorder->addResult(line);
    if (auto* results = engine.service<eng::RunResults>()) results->lines.push_back(line);
}

std::string rideFigures(eng::Engine&) {
    eng::GameObject* vehicle = LevelManger::instance ? LevelManger::instance->selectPlayer.get() : nullptr;
    const auto* clock = vehicle ? vehicle->getComponent<CounterUp>() : nullptr;
    const auto* rider = vehicle ? vehicle->getComponent<TriggerObject>() : nullptr;
    // to_chars writes no terminating null, so the string is built from the range that ends at the
    // returned pointer.
    char seconds[32];
    // Exactly as the clock holds it: a replay that ends a frame apart reads differently.
    const auto end = std::to_chars(seconds, seconds + sizeof seconds, clock ? clock->secondsCount : 0.f).ptr;
    return "after " + std::string(seconds, end) + " s, " + std::to_string(rider ? rider->coinsPickedUp : 0) + " coins";
}
