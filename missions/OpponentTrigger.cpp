/*
 * Handles an opponent's trigger contacts by tag: the finish stops the CounterUp on the same
 * object, while the two pickup tags go through startEffect, which consumes the pickup and starts
 * the matching effect.
 */
#include "missions/OpponentTrigger.hpp"

#include "engine/looks/animator.hpp"
#include "engine/looks/particle_system.hpp"
#include "engine/engine.hpp"
#include "play/CounterUp.hpp"

void OpponentTrigger::onTriggerEnter(eng::GameObject& other) {
    if (other.compareTag("Finish") && IsOnce) {
        // Cleared before the clock is looked up, so a missing CounterUp is reported once and not
        // at every later finish contact.
        IsOnce = false;
        if (auto* clock = gameObject().getComponent<CounterUp>()) clock->stopTimer = true;
        else reportMissing("CounterUp");
    }
    if (other.compareTag("blueNos")) startEffect(other, blueNos, "blueNos");
    if (other.compareTag("yellowNos")) {
        startEffect(other, yellowNos, "yellowNos");
        log().info(gameObject().name() + " " + other.name());
    }
}

void OpponentTrigger::startEffect(eng::GameObject& pickup, const eng::ObjectRef& effect, const char* field) {
    // The pickup is hidden before the effect is checked, so it is used up even when no effect is
    // assigned.
    pickup.setActive(false);
    if (!require(effect, field)) return;
    effect->setActive(true);
    if (auto* particles = effect->getComponent<eng::ParticleSystem>()) particles->Play();
}

void OpponentTrigger::reflect(eng::TypeRegistry& types) {
    types.add<OpponentTrigger>("OpponentTrigger")
        .field("blueNos", &OpponentTrigger::blueNos)
        .field("yellowNos", &OpponentTrigger::yellowNos)
        .field("IsOnce", &OpponentTrigger::IsOnce);
}
