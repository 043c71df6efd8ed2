/*
 * Runs an ordered chain of checkpoints, listening to the current one only. start() switches them
 * all off and opens the first; each passing reaches CheckpointActivated(), which opens the next or
 * calls finish(). CurrentCheckpoint and subscription_ change together, and leaveCurrent() ends the
 * old subscription before a new one is made.
 */
#include "missions/CheckpointController.hpp"

#include "engine/engine.hpp"
#include "missions/PlayerVehicle.hpp"
#include "play/LevelManger.hpp"
#include "play/UIManagerObject.hpp"

void CheckpointController::start() {
    Arrow = pointerArrow(*this);
    for (const auto& checkpoint : CheckpointsList)
        if (checkpoint) checkpoint->gameObject().setActive(false);
    // With an empty list nothing is opened and CheckpointId keeps its value.
    if (CheckpointsList.empty()) return;
    CheckpointId = 0;
    if (!CheckpointsList[0]) return reportMissing("CheckpointsList[0]");
    SetCurrentCheckpoint(*CheckpointsList[0]);
}

// Hides the gate and stops listening to it. Checkpoint hands out ids from 1, so 0 stands for no
// subscription and a second call removes no handler.
void CheckpointController::leaveCurrent() {
    if (Checkpoint* current = CurrentCheckpoint.get()) {
        current->gameObject().setActive(false);
        current->unsubscribe(subscription_);
    }
    subscription_ = 0;
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint& checkpoint) {
    leaveCurrent();
    CurrentCheckpoint = &checkpoint;
    // The handler holds a reference that it tests before the call, rather than a bare this
    // pointer.
    eng::ComponentRef<CheckpointController> self(this);
    subscription_ = checkpoint.subscribe([self] {
        if (CheckpointController* controller = self.get()) controller->CheckpointActivated();
    });
    if (Arrow) Arrow->setTarget(&checkpoint.gameObject());
    else reportMissing("Arrow");
    // Activated last, so the handler is in place before the gate can be entered.
    checkpoint.gameObject().setActive(true);
}

// Runs from inside the checkpoint's own handler loop, which works on a copy, so unsubscribing on
// the way is allowed. With three entries the first two passings open indexes 1 and 2; the third
// makes CheckpointId 3 and ends the chain.
void CheckpointController::CheckpointActivated() {
    ++CheckpointId;
    if (CheckpointId < static_cast<int>(CheckpointsList.size())) {
        Checkpoint* next = CheckpointsList[static_cast<std::size_t>(CheckpointId)].get();
        if (!next) return reportMissing("CheckpointsList[" + std::to_string(CheckpointId) + "]");
        SetCurrentCheckpoint(*next);
        return;
    }
    finish();
}

void CheckpointController::finish() {
    leaveCurrent();
    // Without an arrow the player still reaches the final point or completes the level.
    if (Arrow) Arrow->gameObject().setActive(false);
    // The final point is shown before the arrow is checked, and the arrow comes back only once it
    // has its new target.
    if (FinalPoint) {
        FinalPoint->setActive(true);
        if (!require(Arrow, "Arrow")) return;
        Arrow->setTarget(FinalPoint.get());
        Arrow->gameObject().setActive(true);
        return;
    }
    if (!UIManagerObject::instance) return reportMissing("UIManagerObject.instance");
    // Completion is requested before LevelManger is checked, so a missing one costs only the sound
    // cut-off.
    UIManagerObject::instance->ShowLevelCompleteAfter(kCompleteDelaySeconds);
    if (!LevelManger::instance) return reportMissing("LevelManger.instance");
    LevelManger::instance->OffAllSound();
}

void CheckpointController::OffBikeObject() {
    eng::GameObject* vehicle = playerVehicle();
    if (!vehicle) return reportMissing("LevelManger.instance.selectPlayer");
    vehicle->setActive(false);
}

void CheckpointController::reflect(eng::TypeRegistry& types) {
    types.add<CheckpointController>("CheckpointController")
        .field("CheckpointsList", &CheckpointController::CheckpointsList)
        .field("Arrow", &CheckpointController::Arrow)
        .field("CurrentCheckpoint", &CheckpointController::CurrentCheckpoint)
        .field("CheckpointId", &CheckpointController::CheckpointId)
        .field("FinalPoint", &CheckpointController::FinalPoint)
        .op("CheckpointActivated", &CheckpointController::CheckpointActivated)
        .op("OffBikeObject", &CheckpointController::OffBikeObject);
}
