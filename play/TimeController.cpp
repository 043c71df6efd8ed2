/*
 * Counts a level's time limit down and opens the time-up panel once it drops below zero. start()
 * picks the limit from the table by level number, update() subtracts game time unless a hold is
 * on, and starton_failtime() grants extra seconds and re-arms the panel. The static isTimeOver
 * flag is shared by all instances, so start() has to clear it.
 */
#include "play/TimeController.hpp"

#include <cmath>

#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "play/ClockHolds.hpp"

bool TimeController::isTimeOver = false;

std::string TimeController::display(float seconds) {
    const long long minutes = static_cast<long long>(std::abs(seconds) / 60.f);
    const long long secs = static_cast<long long>(seconds) % 60;
    return "0" + std::to_string(minutes) + ":" + (secs <= 9 ? "0" : "") + std::to_string(secs);
}

void TimeController::start() {
    isTimeOver = false;
    freeRide = PrefsManager::GetGameMode() == "free";
    if (freeRide) {
        if (timecounterText) timecounterText->gameObject().setActive(false);
        return;
    }
    // Level 10 uses element 0 and level 23 element 3, so the table needs ten elements to serve
    // every level.
    remainder = PrefsManager::GetCurrentLevel() % 10;
    if (remainder < 0 || remainder >= static_cast<int>(timeToCompleteLevels.size()))
        return reportMissing("timeToCompleteLevels[" + std::to_string(remainder) + "]");
    timeToCompleteLevel = static_cast<float>(timeToCompleteLevels[static_cast<std::size_t>(remainder)]);
    isTimeOver = false;
}

void TimeController::update() {
    if (freeRide) return;
    // The text shows the value from before this frame's subtraction. Once it is negative nothing
    // more is subtracted, so it stays less than one frame below zero.
    const float before = timeToCompleteLevel;
    auto* holds = engine().service<ClockHolds>();
    const bool running = !holds || !holds->held();
    if (running && before >= 0.f) timeToCompleteLevel = before - engine().time().deltaTime();
    // The flag keeps the panel from being opened again each frame. It is set last, so a missing
    // text is tried again on the next frame.
    if (timeToCompleteLevel < 0.f && !isTimeOver) {
        if (!require(TimeUptext, "TimeUptext")) return;
        if (eng::GameObject* panel = TimeUptext->gameObject().parent()) panel->setActive(true);
        TimeUptext->text = kTimeUpText;
        isTimeOver = true;
    }
    if (!require(timecounterText, "timecounterText")) return;
    timecounterText->text = display(before);
}

void TimeController::starton_failtime() {
    timeToCompleteLevel = kExtraSeconds;
    isTimeOver = false;
    if (TimeUptext)
        if (eng::GameObject* panel = TimeUptext->gameObject().parent()) panel->setActive(false);
}

void TimeController::reflect(eng::TypeRegistry& types) {
    types.add<TimeController>("TimeController")
        .field("timecounterText", &TimeController::timecounterText)
        .field("TimeUptext", &TimeController::TimeUptext)
        .field("timeToCompleteLevels", &TimeController::timeToCompleteLevels)
        .field("timeToCompleteLevel", &TimeController::timeToCompleteLevel)
        .field("remainder", &TimeController::remainder)
        .field("freeRide", &TimeController::freeRide)
        .op("starton_failtime", &TimeController::starton_failtime);
}
