#include "missions/register_missions.hpp"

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

void registerMissionsComponents(eng::TypeRegistry& types) {
    Checkpoint::reflect(types);
    CheckpointController::reflect(types);
    ObjectiveHandler::reflect(types);
    Continue::reflect(types);
    ContinueEnd::reflect(types);
    WaypointsManager::reflect(types);
    TrackPoint::reflect(types);
    RankManager::reflect(types);
    OpponentTrigger::reflect(types);
    WaypointDriver::reflect(types);
    RaceEntrant::reflect(types);
}

} // namespace skyshift
