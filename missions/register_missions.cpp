#include "missions/register_missions.hpp"

#include "missions/Checkpoint.hpp"
#include "missions/CheckpointController.hpp"
#include "missions/ObjectiveHandler.hpp"

namespace skyshift {

void registerMissionsComponents(eng::TypeRegistry& types) {
    Checkpoint::reflect(types);
    CheckpointController::reflect(types);
    ObjectiveHandler::reflect(types);
}

} // namespace skyshift
