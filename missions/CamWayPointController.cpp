/*
 * Moves the cinematic camera along trigger points by giving its navigation agent one destination
 * after another. start() finds the camera by tag; onTriggerEnter() then sends it to the next point
 * or switches it off at the last.
 */
#include "missions/CamWayPointController.hpp"

#include "engine/engine.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"

namespace {
constexpr const char* kCinematicTag = "CinematicCam";
}

void CamWayPointController::start() {
    cinematicCam = engine().findWithTag(kCinematicTag);
    if (!cinematicCam) reportMissing("first object tagged \"CinematicCam\"");
}

void CamWayPointController::onTriggerEnter(eng::GameObject& other) {
    // The tag is tested first, so other objects crossing the trigger leave before the camera
    // reference is checked.
    if (!other.compareTag(kCinematicTag) || !require(cinematicCam, "cinematicCam")) return;
    // Handled before the check below because a last point needs no nextDestinationPoint.
    if (isLastDestination) {
        cinematicCam->setActive(false);
        return;
    }
    if (!require(nextDestinationPoint, "nextDestinationPoint")) return;
    auto* agent = cinematicCam->getComponent<eng::NavMeshAgent>();
    if (!agent) return reportMissing("cinematicCam NavMeshAgent");
    agent->setDestination(nextDestinationPoint->transform().position());
}

void CamWayPointController::reflect(eng::TypeRegistry& types) {
    types.add<CamWayPointController>("CamWayPointController")
        .field("cinematicCam", &CamWayPointController::cinematicCam)
        .field("nextDestinationPoint", &CamWayPointController::nextDestinationPoint)
        .field("isLastDestination", &CamWayPointController::isLastDestination);
}
