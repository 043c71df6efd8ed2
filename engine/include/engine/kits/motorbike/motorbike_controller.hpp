#pragma once

#include "engine/audio/audio.hpp"
#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"

namespace eng {

class Rigidbody;
class TypeRegistry;
void registerMotorbikeKit(TypeRegistry& types);

// Rides the vehicle it sits on through the Rigidbody of the same object (its CapsuleCollider
// is the frame that meets walls and hard landings).
//
// Each physics step two rays go down from the wheels' suspension mounts; a wheel whose ray
// meets solid ground (not a trigger, not the vehicle itself) pushes the body up with a damped
// spring, and while a wheel is down the bike drives: the throttle accelerates it along its
// heading up to `topSpeed`, easing off over the last part, "reverse" brakes it while it rolls
// forward and then backs it up slowly, and with no input it coasts to a stop. Sideways sliding
// dies out, as tyres grip. Steering turns the heading (not at standstill) and leans the bike
// into the turn by up to `maxLeanAngle`, in proportion to steering and speed. Off the ground
// nothing drives: gravity takes it.
//
// The controller owns the body's rotation: each step it sets the heading, a pitch that follows
// the ground (or, in the air, the path) and the lean, and stops any spin contacts gave the body,
// whatever the body's own rotation setting. A bike in a game does not fall over.
//
// Inputs are the three public fields; with `readPlayerInput` they are taken from the engine's
// "throttle", "reverse", "left" and "right" each physics step while the game shows its riding
// controls (VehicleKitHooks::ridingControlsShown), as far as each is held (a gamepad's stick
// and triggers hold them partly); otherwise the fields keep what was set.
// Disabled, the controller neither reads input, drives, nor touches the engine sound.
//
// Enabled in the air (the game lands a flight that way), the bike glides down: until its
// wheels first touch it sinks no faster than `safeDropSpeed`, so a landing lands.
class MotorbikeController : public Component {
public:
    float forwardThrottle = 0.f; // 0..1
    float reverseThrottle = 0.f; // 0..1
    float steerInput = 0.f;      // -1 (left) .. 1 (right)
    bool readPlayerInput = true;

    float topSpeed = 120.f;          // km/h
    float acceleration = 8.f;        // metres per second squared, below the last part of top speed
    float brakeDeceleration = 12.f;  // metres per second squared
    float reverseTopSpeed = 20.f;    // km/h
    float reverseAcceleration = 3.f; // metres per second squared
    float coastDeceleration = 1.5f;  // metres per second squared, rolling without throttle or brake
    float handling = 60.f;           // degrees per second of heading at full steer, half of it at top speed
    float maxLeanAngle = 35.f;       // degrees, at full steer and top speed
    float leanResponse = 6.f;        // per second: how fast lean and steering follow the input
    float lateralGrip = 20.f;        // per second: how fast sideways sliding dies out
    float safeDropSpeed = 5.f;       // metres per second: the sink rate a glide down is held to

    // Suspension mounts in the vehicle's frame; each wheel hangs up to suspensionLength below
    // its mount. The loaded springs give g / (2 pi suspensionFrequency)^2 of travel (6 cm at
    // 2 Hz), so the default mounts rest the bike with its origin on the ground.
    Vec3 frontWheel{0.f, 0.52f, 0.75f}; // local metres
    Vec3 rearWheel{0.f, 0.52f, -0.75f}; // local metres
    float wheelRadius = 0.33f;          // metres
    float suspensionLength = 0.25f;     // metres of travel
    float suspensionFrequency = 2.f;    // hertz, bouncing of the loaded bike
    float suspensionDamping = 0.6f;     // of critical damping

    ComponentRef<AudioSource> engineSound;
    // Optional: the engine at high revs, faded in over engineSound as the speed rises (same
    // pitch, the two volumes sharing the one the speed gives).
    ComponentRef<AudioSource> revSound;
    float idlePitch = 0.8f; // at standstill
    float maxPitch = 2.f;   // at top speed
    float idleVolume = 0.4f;
    float maxVolume = 1.f;

    float speedKmh() const;       // along the heading, either way
    float forwardSpeed() const;   // metres per second along the heading, negative backing up
    bool grounded() const { return grounded_; }
    bool glidingDown() const { return glide_; } // enabled in the air, wheels not yet down
    float leanAngle() const { return lean_; } // degrees, positive leaning right
    float heading() const { return heading_; } // degrees, 0 = +Z, 90 = +X

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;

private:
    friend void registerMotorbikeKit(TypeRegistry& types);

    struct WheelContact {
        bool touching = false;
        float compression = 0.f; // metres of spring travel used
        Vec3 normal{0.f, 1.f, 0.f};
    };

    WheelContact probe(Vec3 mount, Quat chassis) const;
    bool ridingControlsShown() const;
    float drive(float forward, float dt) const; // the next forward speed, metres per second
    void updateEngineSound(float forward);

    ComponentRef<Rigidbody> body_;
    float heading_ = 0.f; // degrees
    float pitch_ = 0.f;   // degrees, positive nose down
    float lean_ = 0.f;    // degrees, positive to the right
    float steer_ = 0.f;   // eased steerInput
    bool grounded_ = false;
    bool glide_ = false;
};

} // namespace eng
