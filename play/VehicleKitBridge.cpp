/*
 * Answers the vehicle kits from the live LevelManger, UIManagerObject and GameController
 * instances, looked up afresh on each call. Queries return null when the instance is absent, while
 * a crash or landing without its target is logged and dropped. A crash schedules the fail screen,
 * then turns the level's sound off.
 */
#include "play/VehicleKitBridge.hpp"

#include "engine/engine.hpp"

#include "play/GameController.hpp"
#include "play/LevelManger.hpp"
#include "play/UIManagerObject.hpp"

eng::GameObject* VehicleKitBridge::playerVehicle() {
    return LevelManger::instance ? LevelManger::instance->selectPlayer.get() : nullptr;
}

void VehicleKitBridge::riderCrashed(eng::GameObject& vehicle) {
    if (!UIManagerObject::instance) {
        vehicle.engine().log().error("a crash found no UIManagerObject.instance to fail the level");
        return;
    }
    UIManagerObject::instance->ShowLevelFailAfter(kCrashFailSeconds, "Crashed");
    if (LevelManger::instance) LevelManger::instance->OffAllSound();
}

void VehicleKitBridge::flightLanded(eng::GameObject& vehicle) {
    if (!GameController::instance) {
        vehicle.engine().log().error("a landing found no GameController.instance");
        return;
    }
    GameController::instance->EndFly();
}

eng::GameObject* VehicleKitBridge::flightControlPanel() {
    return UIManagerObject::instance ? UIManagerObject::instance->controlPannel.get() : nullptr;
}

// Only an existing rcc_canvas that is inactive in the hierarchy gives false.
bool VehicleKitBridge::ridingControlsShown() {
    GameController* game = GameController::instance;
    return !game || !game->rcc_canvas || game->rcc_canvas->activeInHierarchy();
}
