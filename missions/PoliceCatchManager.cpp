/*
 * Looks up two tagged objects at start, then runs a coroutine that measures, steers and tests for
 * a catch at each check and ends once isCatch is true.
 */
#include "missions/PoliceCatchManager.hpp"

#include "engine/engine.hpp"
#include "missions/ChaseTags.hpp"

void PoliceCatchManager::start() {
    enemy = chase::findTagged(*this, chase::kThief);
    player = chase::findTagged(*this, chase::kMeetingPoint);
    startRoutine(closeIn());
}

eng::Routine PoliceCatchManager::closeIn() {
    while (!isCatch) {
        if (enemy) distance = glm::distance(transform().position(), enemy->transform().position());
        // A unit stopped in a stop volume ignores destinations; do not ask it every check.
        auto* agent = chase::agentOf(*this, gameObject());
        // The destination is set before the catch test, so the check that makes the catch still
        // sends the agent on to the meeting point.
        if (player && agent && agent->enabled()) agent->setDestination(player->transform().position());
        // Without an enemy the distance is not measured, and its initial 0 would pass as a catch.
        if (enemy && distance <= kCatchDistance) isCatch = true;
        co_await eng::WaitForSeconds{kCheckSeconds};
    }
}

void PoliceCatchManager::reflect(eng::TypeRegistry& types) {
    types.add<PoliceCatchManager>("PoliceCatchManager")
        .field("enemy", &PoliceCatchManager::enemy)
        .field("player", &PoliceCatchManager::player)
        .field("isCatch", &PoliceCatchManager::isCatch)
        .field("distance", &PoliceCatchManager::distance);
}
