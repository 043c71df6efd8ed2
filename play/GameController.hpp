#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace eng { class TypeRegistry; }

// Switches the player's vehicle between riding and flying: physics set-up, controls
// canvases, controllers, the vehicle's look and the camera.
class GameController : public eng::Component {
public:
    static GameController* instance;
    static constexpr float kMotorbikeOffSeconds = 1.f;  // game time after take-off
    static constexpr float kButtonHiddenSeconds = 5.f;  // down button after take-off, fly button after landing
    static constexpr float kFlyingNearClip = 1.5f;
    static constexpr float kRidingNearClip = 0.1f;

    eng::ObjectRef rcc_canvas;                      // riding controls
    eng::ObjectRef rcc_camera;                      // camera with the bike follow camera
    eng::ComponentRef<eng::Rigidbody> rcc_rigidBody; // holds the riding set-up
    eng::ObjectRef fly_canvas;                      // flight controls
    eng::ObjectRef control_pannel;
    eng::ComponentRef<eng::Rigidbody> fly_rigidBody; // holds the flying set-up
    eng::ObjectRef downbutton;
    eng::ObjectRef flybutton;
    eng::ObjectRef groundCollider;
    eng::ObjectRef selectedPlayer;                  // the vehicle of the last take-off

    void Start_flying();
    void EndFly();
    void OffController();
    void OnDownbutton();
    void OnUpbutton();
    void OffGroundCollider();

    void start() override;
    void onDestroy() override;
    static void reflect(eng::TypeRegistry& types);

private:
    eng::Rigidbody* vehicleBody();
};
