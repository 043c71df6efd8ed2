/*
 * Lets an animation play for a set time and then holds its pose: start launches a routine that
 * waits, then disables the Animator.
 */
#include "missions/GangThief.hpp"

#include "engine/looks/animator.hpp"
#include "engine/engine.hpp"

void GangThief::start() { startRoutine(freeze()); }

eng::Routine GangThief::freeze() {
    co_await eng::WaitForSeconds{time};
    if (auto* animator = gameObject().getComponent<eng::Animator>()) animator->setEnabled(false);
    else reportMissing("Animator");
}

void GangThief::reflect(eng::TypeRegistry& types) { types.add<GangThief>("GangThief").field("time", &GangThief::time); }
