/*
 * Adds the level-play types to the engine's type registry, one static reflect call per class, all
 * on the registry the caller passes in. Nothing is kept here: each class's own reflect decides
 * what is described, and the calls run in the order written.
 */
#include "play/register_play.hpp"

#include "play/CareerEnd.hpp"
#include "play/ChangeEnviroment.hpp"
#include "play/CounterUp.hpp"
#include "play/GameController.hpp"
#include "play/GhostRider.hpp"
#include "play/LevelCompleteScript.hpp"
#include "play/LevelManger.hpp"
#include "play/LevelSpawningManager.hpp"
#include "play/MoneyCounterAdd.hpp"
#include "play/ParticilController.hpp"
#include "play/RideEffects.hpp"
#include "play/RideGauges.hpp"
#include "play/RideRecord.hpp"
#include "play/TimeController.hpp"
#include "play/TriggerObject.hpp"
#include "play/UIGameController.hpp"
#include "play/UIManagerObject.hpp"

namespace skyshift {

// A new type of this folder needs its header included above and its reflect call added here to be
// registered by this function.
void registerPlayComponents(eng::TypeRegistry& types) {
    LevelManger::reflect(types);
    LevelSpawningManager::reflect(types);
    LevelData::reflect(types);
    LevelCompleteScript::reflect(types);
    MoneyCounterAdd::reflect(types);
    RideRecord::reflect(types);
    GhostRider::reflect(types);
    TriggerObject::reflect(types);
    CounterUp::reflect(types);
    TimeController::reflect(types);
    ParticilController::reflect(types);
    GameController::reflect(types);
    UIGameController::reflect(types);
    UIManagerObject::reflect(types);
    ChangeEnviroment::reflect(types);
    RideEffects::reflect(types);
    RideGauges::reflect(types);
    CareerEnd::reflect(types);
}

} // namespace skyshift
