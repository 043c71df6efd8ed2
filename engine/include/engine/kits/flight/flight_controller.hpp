#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/base/math.hpp"

namespace eng {

class Rigidbody;
class TypeRegistry;
void registerFlightKit(TypeRegistry& types);

// Flies the vehicle it sits on, helicopter style, through the Rigidbody of the same object.
// The game enables it at take-off (after giving the body its flying settings) and disables
// it at landing.
//
// Height: `engineForce` commands the vertical speed. kHoverEngineForce holds the height; each
// unit above climbs `climbRate` m/s faster, each unit below sinks as much, up to
// `maxVerticalSpeed`. With the default tuning a height slider of 0..40 spans -10..+10 m/s.
// Take-off: enabling sets the hover force, so a take-off first climbs at `maxVerticalSpeed`
// to `takeOffHeight` (world y) before it holds the height; pulling the force below hover
// ends the climb at once (the player wants down), pushing it above climbs faster if it can.
// Forward: the bike always flies forward at `cruiseSpeed` (the throttle does nothing in the
// air), times `boostMultiplier` while `boost` is set. "left"/"right" turn the heading at
// `turnRate` and bank the bike by `bankAngle`. With `engineStarted` off the engine gives no
// thrust and the bike falls; steering still works.
//
// Landing: once armed, the game's landing runs (VehicleKitHooks::flightLanded) on the first
// frame on which `landingDelay` seconds of game time have passed since enabling and the
// vehicle is below kLandingHeight.
class FlightController : public Component {
public:
    static constexpr float kHoverEngineForce = 20.f;
    static constexpr float kLandingDelay = 7.f;   // seconds of game time
    static constexpr float kLandingHeight = 15.f; // metres, world y of the vehicle

    float engineForce = kHoverEngineForce; // height control, see above
    bool boost = false;
    bool engineStarted = false;
    bool landing = false;     // automatic landing armed
    float landingDelay = 0.f; // seconds of game time left before a landing may happen
    ObjectRef controlPanel;   // the game's flight controls, from the hooks when enabled

    float cruiseSpeed = 25.f;      // metres per second forward (90 km/h)
    float boostMultiplier = 2.f;   // forward speed factor while boosting
    float turnRate = 45.f;         // degrees per second of heading at full steer
    float climbRate = 0.5f;        // metres per second of vertical speed per unit of engineForce off hover
    float maxVerticalSpeed = 10.f; // metres per second, climbing or sinking
    float bankAngle = 25.f;        // degrees of roll at full steer
    float response = 2.f;          // per second: how fast the velocity closes on the commanded one
    float takeOffHeight = 40.f;    // metres, world y: where a take-off's climb ends

    float heading() const { return heading_; } // degrees, 0 = +Z, 90 = +X
    float commandedForwardSpeed() const;       // metres per second
    float commandedVerticalSpeed() const;      // metres per second, positive up
    bool climbingOut() const { return climbingOut_; } // the take-off's climb is on

    void onEnable() override;
    void fixedUpdate() override;
    void update() override;

private:
    friend void registerFlightKit(TypeRegistry& types);

    ComponentRef<Rigidbody> body_;
    float heading_ = 0.f;                 // degrees
    bool climbingOut_ = false;
    Quat attitude_{1.f, 0.f, 0.f, 0.f};  // pitch and roll under the heading
};

} // namespace eng
