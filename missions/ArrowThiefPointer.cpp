/*
 * Looks up the tagged thief once in start() and turns this object towards it on each physics step;
 * without a target the step does nothing.
 */
#include "missions/ArrowThiefPointer.hpp"

#include "engine/engine.hpp"
#include "missions/ChaseTags.hpp"

void ArrowThiefPointer::start() { enemy = chase::findTagged(*this, chase::kThief); }

void ArrowThiefPointer::fixedUpdate() {
    if (enemy) chase::pointAt(transform(), *enemy);
}

void ArrowThiefPointer::reflect(eng::TypeRegistry& types) {
    types.add<ArrowThiefPointer>("ArrowThiefPointer").field("enemy", &ArrowThiefPointer::enemy);
}
