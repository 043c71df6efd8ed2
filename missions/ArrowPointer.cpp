/*
 * Picks a target once, after a delay, and then turns this object towards it on each physics step.
 * start() launches the routine that sets enemy; fixedUpdate() reads it and does nothing while it
 * is empty.
 */
#include "missions/ArrowPointer.hpp"

#include "engine/engine.hpp"
#include "missions/ChaseTags.hpp"

void ArrowPointer::start() { startRoutine(pickTarget()); }

eng::Routine ArrowPointer::pickTarget() {
    // isInvestigatedLevel is read after the wait, so setting it during the delay still decides the
    // target.
    co_await eng::WaitForSeconds{kDelaySeconds};
    if (isInvestigatedLevel) ShowPointer();
    else enemy = chase::findTagged(*this, chase::kThief);
}

void ArrowPointer::ShowPointer() { enemy = chase::findTagged(*this, chase::kEvidence); }

void ArrowPointer::fixedUpdate() {
    if (enemy) chase::pointAt(transform(), *enemy);
}

void ArrowPointer::reflect(eng::TypeRegistry& types) {
    types.add<ArrowPointer>("ArrowPointer")
        .field("enemy", &ArrowPointer::enemy)
        .field("isInvestigatedLevel", &ArrowPointer::isInvestigatedLevel)
        .op("ShowPointer", &ArrowPointer::ShowPointer);
}
