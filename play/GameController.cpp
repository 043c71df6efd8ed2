/*
 * Switches the player's vehicle between riding and flying. Start_flying and EndFly mirror each
 * other: each swaps the canvases, copies another set of body settings onto the vehicle, changes
 * which controller is enabled, changes its look and adjusts the camera. Start_flying stores the
 * vehicle in selectedPlayer, and EndFly and the delayed steps work on that same reference. Some
 * steps are put off with invoke, which names the small methods near the end.
 */
#include "play/GameController.hpp"

#include "engine/audio/audio.hpp"
#include "engine/looks/camera.hpp"
#include "engine/engine.hpp"
#include "engine/kits/flight/flight_controller.hpp"
#include "engine/kits/motorbike/bike_follow_camera.hpp"
#include "engine/kits/motorbike/motorbike_controller.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "play/LevelManger.hpp"
#include "play/TriggerObject.hpp"
#include "play/UIManagerObject.hpp"

GameController* GameController::instance = nullptr;

namespace {
// An empty reference and an absent component both give null, so callers need just one test.
template <class T> T* on(const eng::ObjectRef& object) { return object ? object->getComponent<T>() : nullptr; }

// Does nothing when the object carries no camera.
void setNearClip(const eng::ObjectRef& cameraObject, float nearClip) {
    if (auto* camera = on<eng::Camera>(cameraObject)) camera->nearClipPlane = nearClip;
}
} // namespace

void GameController::start() { instance = this; }

void GameController::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Reports a missing body itself; callers only have to stop on null.
eng::Rigidbody* GameController::vehicleBody() {
    auto* body = on<eng::Rigidbody>(selectedPlayer);
    if (!body) reportMissing("selectedPlayer Rigidbody");
    return body;
}

void GameController::Start_flying() {
    if (UIManagerObject::instance) UIManagerObject::instance->PlayerSetsOff(); // before the freeze
    engine().time().setTimeScale(0.f);
    if (!require(rcc_canvas, "rcc_canvas") || !require(fly_canvas, "fly_canvas") ||
        !require(control_pannel, "control_pannel"))
        return;
    rcc_canvas->setActive(false);
    fly_canvas->setActive(true); // the flight interface decides here whether the freeze holds
    control_pannel->setActive(true);

    if (!LevelManger::instance) return reportMissing("LevelManger.instance");
    // Taken anew at each take-off, so a change of the level's vehicle is followed.
    selectedPlayer = LevelManger::instance->selectPlayer;
    if (!require(selectedPlayer, "selectedPlayer") || !require(fly_rigidBody, "fly_rigidBody")) return;
    eng::Rigidbody* body = vehicleBody();
    if (!body) return;
    // The fly_rigidBody object serves as a template: its settings are copied, and the vehicle
    // keeps its own body.
    body->setSettings(fly_rigidBody->settings());

    auto* bike = on<eng::MotorbikeController>(selectedPlayer);
    if (!bike) return reportMissing("selectedPlayer MotorbikeController");
    // The motorbike controller stays enabled until the delayed OffController, so its inputs are
    // zeroed now; otherwise the last throttle and steering would still be applied in the meantime.
    bike->reverseThrottle = 0.f;
    bike->forwardThrottle = 0.f;
    bike->steerInput = 0.f;
    invoke("OffController", kMotorbikeOffSeconds);

    auto* capsule = on<eng::CapsuleCollider>(selectedPlayer);
    if (!capsule) return reportMissing("selectedPlayer CapsuleCollider");
    capsule->setEnabled(true);
    auto* flight = on<eng::FlightController>(selectedPlayer);
    if (!flight) return reportMissing("selectedPlayer FlightController");
    flight->setEnabled(true);
    auto* look = on<TriggerObject>(selectedPlayer);
    if (!look) return reportMissing("selectedPlayer TriggerObject");
    look->ChangeToFly();

    if (!require(downbutton, "downbutton")) return;
    // Hidden for a while so that the player can't ask to land right after taking off; OnDownbutton
    // brings it back.
    downbutton->setActive(false);
    invoke("OnDownbutton", kButtonHiddenSeconds);

    if (!require(rcc_camera, "rcc_camera")) return;
    if (auto* follow = on<eng::BikeFollowCamera>(rcc_camera)) follow->viewMode = 0;
    else return reportMissing("rcc_camera BikeFollowCamera");
    setNearClip(rcc_camera, kFlyingNearClip);
}

void GameController::EndFly() {
    // The interface objects are all checked before one is touched, so a missing one leaves the
    // screen as it was.
    if (!require(rcc_canvas, "rcc_canvas") || !require(rcc_camera, "rcc_camera") || !require(fly_canvas, "fly_canvas") ||
        !require(control_pannel, "control_pannel"))
        return;
    rcc_canvas->setActive(true);
    rcc_camera->setActive(true);
    fly_canvas->setActive(false);
    control_pannel->setActive(false);

    if (!require(selectedPlayer, "selectedPlayer") || !require(rcc_rigidBody, "rcc_rigidBody")) return;
    eng::Rigidbody* body = vehicleBody();
    if (!body) return;
    // Puts riding settings back from their own template, undoing the copy made at take-off.
    body->setSettings(rcc_rigidBody->settings());

    auto* flight = on<eng::FlightController>(selectedPlayer);
    auto* bike = on<eng::MotorbikeController>(selectedPlayer);
    // Both controllers are looked up before either is switched, so a missing one can't leave the
    // vehicle with flight off and the motorbike still disabled.
    if (!flight || !bike) return reportMissing("selectedPlayer FlightController/MotorbikeController");
    flight->setEnabled(false);
    bike->setEnabled(true);
    auto* look = on<TriggerObject>(selectedPlayer);
    if (!look) return reportMissing("selectedPlayer TriggerObject");
    look->ChangeToGround();

    if (!require(groundCollider, "groundCollider")) return;
    // The ground collider is needed only around the landing: it goes on here and OffGroundCollider
    // turns it off after kButtonHiddenSeconds, the same delay that hides the fly button.
    groundCollider->setActive(true);
    invoke("OffGroundCollider", kButtonHiddenSeconds);
    if (!require(flybutton, "flybutton")) return;
    flybutton->setActive(false);
    invoke("OnUpbutton", kButtonHiddenSeconds);
    setNearClip(rcc_camera, kRidingNearClip);
}

// Runs kMotorbikeOffSeconds after take-off and looks the controller up again, as the vehicle may
// have gone by then.
void GameController::OffController() {
    if (auto* bike = on<eng::MotorbikeController>(selectedPlayer)) bike->setEnabled(false);
    else reportMissing("selectedPlayer MotorbikeController");
}

void GameController::OnDownbutton() {
    show(downbutton, "downbutton", true);
}

void GameController::OnUpbutton() {
    show(flybutton, "flybutton", true);
}

void GameController::OffGroundCollider() {
    show(groundCollider, "groundCollider", false);
}

void GameController::reflect(eng::TypeRegistry& types) {
    // The operation names for the delayed steps match the strings given to invoke above; keep the
    // two in step when renaming.
    types.add<GameController>("GameController")
        .field("rcc_canvas", &GameController::rcc_canvas)
        .field("rcc_camera", &GameController::rcc_camera)
        .field("rcc_rigidBody", &GameController::rcc_rigidBody)
        .field("fly_canvas", &GameController::fly_canvas)
        .field("control_pannel", &GameController::control_pannel)
        .field("fly_rigidBody", &GameController::fly_rigidBody)
        .field("downbutton", &GameController::downbutton)
        .field("flybutton", &GameController::flybutton)
        .field("groundCollider", &GameController::groundCollider)
        .field("selectedPlayer", &GameController::selectedPlayer)
        .op("Start_flying", &GameController::Start_flying)
        .op("EndFly", &GameController::EndFly)
        .op("OffController", &GameController::OffController)
        .op("OnDownbutton", &GameController::OnDownbutton)
        .op("OnUpbutton", &GameController::OnUpbutton)
        .op("OffGroundCollider", &GameController::OffGroundCollider);
}
