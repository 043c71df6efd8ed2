/*
 * Adds the game-time delta to `secondsCount` on each update until `stopTimer` is set.
 */
#include "play/CounterUp.hpp"

#include "engine/engine.hpp"

void CounterUp::update() {
    if (!stopTimer) secondsCount += engine().time().deltaTime();
}

void CounterUp::reflect(eng::TypeRegistry& types) {
    types.add<CounterUp>("CounterUp")
        .field("secondsCount", &CounterUp::secondsCount)
        .field("stopTimer", &CounterUp::stopTimer);
}
