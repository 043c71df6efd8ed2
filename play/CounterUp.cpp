/*
 * Adds each update's game time to a vehicle's clock unless it is stopped or, for the player's
 * vehicle alone, held by a waiting screen.
 */
#include "play/CounterUp.hpp"

#include "engine/engine.hpp"
#include "play/ClockHolds.hpp"
#include "play/LevelManger.hpp"

bool CounterUp::held() {
    // Only the player waits for the screens; opponents ride on.
    if (!LevelManger::instance || LevelManger::instance->selectPlayer.get() != &gameObject()) return false;
    auto* holds = engine().service<ClockHolds>();
    // Without the service nothing holds the clock.
    return holds && holds->held();
}

void CounterUp::update() {
    if (!stopTimer && !held()) secondsCount += engine().time().deltaTime();
}

void CounterUp::reflect(eng::TypeRegistry& types) {
    types.add<CounterUp>("CounterUp")
        .field("secondsCount", &CounterUp::secondsCount)
        .field("stopTimer", &CounterUp::stopTimer);
}
