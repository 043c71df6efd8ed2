#include "missions/register_missions.hpp"

#include "missions/Checkpoint.hpp"
#include "missions/CheckpointController.hpp"
#include "missions/Continue.hpp"
#include "missions/ContinueEnd.hpp"
#include "missions/ObjectiveHandler.hpp"

namespace skyshift {

void registerMissionsComponents(eng::TypeRegistry& types) {
    Checkpoint::reflect(types);
    CheckpointController::reflect(types);
    ObjectiveHandler::reflect(types);
    Continue::reflect(types);
    ContinueEnd::reflect(types);
}

} // namespace skyshift
