/*
 * Turns the entry of an object tagged "Player" into one call on the objective handler, picked by
 * the report string, and then switches its own object off.
 */
#include "missions/ObjectiveZone.hpp"

#include "engine/engine.hpp"
#include "missions/ObjectiveHandler.hpp"

void ObjectiveZone::onTriggerEnter(eng::GameObject& other) {
    if (!other.compareTag("Player")) return;
    ObjectiveHandler* handler = ObjectiveHandler::instance;
    if (!handler) return reportMissing("ObjectiveHandler.instance");
    if (report == "EnemyKilled") handler->EnemyKilled();
    else if (report == "Progressed") handler->Progressed();
    else return log().error("ObjectiveZone.report on " + gameObject().path() + " names no report: '" + report + "'");
    // Reached only once a report went out; a missing handler or an unknown report name returns
    // earlier and leaves the zone active.
    gameObject().setActive(false);
}

void ObjectiveZone::reflect(eng::TypeRegistry& types) {
    types.add<ObjectiveZone>("ObjectiveZone").field("report", &ObjectiveZone::report);
}
