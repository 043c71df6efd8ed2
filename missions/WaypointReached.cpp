/*
 * Finds the thief at start and, when an object with the thief's tag enters, gives the found
 * thief's navigation agent the position of nextDestination.
 */
#include "missions/WaypointReached.hpp"

#include "engine/engine.hpp"
#include "missions/ChaseTags.hpp"

void WaypointReached::start() { enemy = chase::findTagged(*this, chase::kThief); }

void WaypointReached::onTriggerEnter(eng::GameObject& other) {
    if (!other.compareTag(chase::kThief)) return;
    // The thief looked up at start is the one sent on, whichever entered.
    if (!require(enemy, "enemy") || !require(nextDestination, "nextDestination")) return;
    // The position is read at the moment of entry, so a destination that has moved is taken where
    // it stands now.
    if (auto* agent = chase::agentOf(*this, *enemy)) agent->setDestination(nextDestination->transform().position());
}

void WaypointReached::reflect(eng::TypeRegistry& types) {
    types.add<WaypointReached>("WaypointReached")
        .field("nextDestination", &WaypointReached::nextDestination)
        .field("enemy", &WaypointReached::enemy);
}
