/*
 * Stops police units that enter the trigger by disabling their agent, then switches their
 * animator's pose.
 */
#include "missions/PoliceManReached.hpp"

#include "engine/looks/animator.hpp"
#include "engine/engine.hpp"
#include "missions/ChaseTags.hpp"

void PoliceManReached::onTriggerEnter(eng::GameObject& other) {
    if (!other.compareTag(chase::kPolice)) return;
    // Independent of the pose: a unit without an Animator has already had its agent disabled when
    // the error is logged.
    if (auto* agent = chase::agentOf(*this, other)) agent->setEnabled(false);
    auto* animator = other.getComponent<eng::Animator>();
    if (!animator) return reportMissing(other.path() + " Animator");
    animator->setInteger("val", 1);
}

void PoliceManReached::reflect(eng::TypeRegistry& types) { types.add<PoliceManReached>("PoliceManReached"); }
