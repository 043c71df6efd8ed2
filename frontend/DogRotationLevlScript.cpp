/*
 * Spins its object with an endless coroutine, started in onEnable, that yields once per frame.
 */
#include "frontend/DogRotationLevlScript.hpp"

#include "engine/engine.hpp"

void DogRotationLevlScript::onEnable() { startRoutine(turn()); }

eng::Routine DogRotationLevlScript::turn() {
    for (;;) {
        const eng::Quat start = transform().localRotation();
        float elapsed = 0.f;
        while (elapsed < kTurnSeconds) {
            elapsed += engine().time().deltaTime();
            // Measured from the start of the turn, so rounding errors do not add up: 0.5 of 2
            // seconds gives 90 degrees.
            const float degrees = elapsed / kTurnSeconds * 360.f;
            transform().setLocalRotation(start * glm::angleAxis(glm::radians(degrees), eng::kUp));
            co_await eng::NextFrame{};
        }
        transform().setRotation(start); // each turn starts again exactly where the first began
    }
}

void DogRotationLevlScript::reflect(eng::TypeRegistry& types) { types.add<DogRotationLevlScript>("DogRotationLevlScript"); }
