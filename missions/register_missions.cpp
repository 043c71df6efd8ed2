/*
 * Gathers the mission components' type descriptions into one registry by handing it to each
 * class's static reflect function. The classes describe their own fields and operations; this code
 * only decides which of them are included.
 */
#include "missions/register_missions.hpp"

#include "missions/ArrowPointer.hpp"
#include "missions/ArrowThiefPointer.hpp"
#include "missions/CamWayPointController.hpp"
#include "missions/CameraFollow.hpp"
#include "missions/GangThief.hpp"
#include "missions/LevelIntro.hpp"
#include "missions/MissionProgress.hpp"
#include "missions/ObjectiveZone.hpp"
#include "missions/OrbitCamera.hpp"
#include "missions/PoliceCatchManager.hpp"
#include "missions/PoliceManReached.hpp"
#include "missions/RideAlong.hpp"
#include "missions/SecondaryCamera.hpp"
#include "missions/TestingScript.hpp"
#include "missions/WaypointReached.hpp"
#include "missions/Checkpoint.hpp"
#include "missions/CheckpointController.hpp"
#include "missions/Continue.hpp"
#include "missions/ContinueEnd.hpp"
#include "missions/ObjectiveHandler.hpp"
#include "missions/OpponentTrigger.hpp"
#include "missions/RaceEntrant.hpp"
#include "missions/RankManager.hpp"
#include "missions/TrackPoint.hpp"
#include "missions/WaypointDriver.hpp"
#include "missions/WaypointsManager.hpp"

namespace skyshift {

// A new mission component needs both its include above and a call here, since nothing in this
// function finds classes by itself. The registry is passed by reference, so the entries land in
// the caller's object.
void registerMissionsComponents(eng::TypeRegistry& types) {
    Checkpoint::reflect(types);
    CheckpointController::reflect(types);
    ObjectiveHandler::reflect(types);
    Continue::reflect(types);
    ContinueEnd::reflect(types);
    WaypointsManager::reflect(types);
    // Besides its fields this adds SetPosition and SetActiveWaypoint as operations that can be
    // reached by name.
    TrackPoint::reflect(types);
    RankManager::reflect(types);
    OpponentTrigger::reflect(types);
    // Registers the rider's tuning values and its target waypoint; its list of racers stays
    // private and is not registered.
    WaypointDriver::reflect(types);
    RaceEntrant::reflect(types);
    ArrowPointer::reflect(types);
    ArrowThiefPointer::reflect(types);
    CamWayPointController::reflect(types);
    CameraFollow::reflect(types);
    GangThief::reflect(types);
    LevelIntro::reflect(types);
    MissionProgress::reflect(types);
    ObjectiveZone::reflect(types);
    OrbitCamera::reflect(types);
    PoliceCatchManager::reflect(types);
    PoliceManReached::reflect(types);
    RideAlong::reflect(types);
    SecondaryCamera::reflect(types);
    TestingScript::reflect(types);
    WaypointReached::reflect(types);
}

} // namespace skyshift
