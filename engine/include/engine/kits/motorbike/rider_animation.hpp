#pragma once

#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/physics_query.hpp"

namespace eng {

class TypeRegistry;
void registerMotorbikeKit(TypeRegistry& types);

// The rider on the vehicle it sits on: drives the rider's animation from the speed and throws
// the rider off when the bike runs into something at speed.
//
// Each frame the animator's "speed" is the vehicle's speed as a share of its top speed (1.1
// while `flying` is set). A crash is an obstacle straight ahead of the rider (a sphere swept
// forward, further the faster the bike goes) while the vehicle is faster than `crashSpeed`:
// something solid that is not part of the vehicle, not on one of `passThroughLayers` and not
// a slope one could ride up. Then the rider falls off, `crashSound` plays and the game hears
// of it once (VehicleKitHooks::riderCrashed); the bike is left without anyone on the controls.
// After a landing the game calls LandingSwitch(), which holds crashes off for
// `landingGrace` seconds of game time.
//
// When the rider's parts are given (`torso`, `head`, `armLeft`, `armRight`, children of the
// rider turning about their joints), they are posed from the ride: the torso folds forward
// with speed, `tuckAngle` degrees at top speed and in flight, and leans `turnLean` degrees into
// a full steer; the head and shoulders go with it, the head staying up to look ahead. The legs
// (`legLeft`, `legRight`, turning about the hips) grip the tank with the knee on the inside of
// a turn opened out, trail `flightTrail` degrees back in flight, and near a standstill on the
// ground the left foot comes down. The parts' placements in the content are the pose at a
// standstill with the feet on the pegs.
class RiderAnimation : public Component {
public:
    static constexpr float kFlyingSpeed = 1.1f; // the animator's "speed" while flying

    ComponentRef<Animator> animator;
    ObjectRef rider;                      // detached from the vehicle when it falls
    ComponentRef<AudioSource> crashSound;
    bool flying = false;
    bool crashed = false;
    float crashSuspension = 0.f;          // seconds of game time before crashes count again

    float crashSpeed = 50.f;              // km/h, faster than this an obstacle throws the rider
    float probeHeight = 1.f;              // metres above the vehicle's origin, about the rider's chest
    float probeRadius = 0.25f;            // metres
    float probeReach = 1.f;               // metres ahead of the probe at standstill ...
    float probeLookAhead = 0.12f;         // ... plus the distance covered in this many seconds
    float landingGrace = 5.f;             // seconds of game time
    std::vector<std::string> passThroughLayers{"Props"};
    ObjectRef torso, head, armLeft, armRight, legLeft, legRight;
    float tuckAngle = 12.f;               // degrees
    float turnLean = 10.f;                // degrees
    float flightTrail = 40.f;             // degrees the legs swing back in flight
    float footDownSpeed = 4.f;            // km/h on the ground, slower than this the left foot is down

    void LandingSwitch();
    float speedKmh() const; // the vehicle's, from its body

    void update() override;

private:
    friend void registerMotorbikeKit(TypeRegistry& types);
    bool obstacleAhead() const;
    void pose(float speedShare, float speedKmh, float dt);
    void crash();
    void throwRider();

    // The probe's filter, kept between frames so the layer names are not copied each frame.
    mutable QueryFilter probeFilter_;

    struct Rest {
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        Vec3 position{0.f};
    };
    static constexpr int kParts = 6;
    Rest rest_[kParts];     // torso, head, arms, legs at a standstill, read on the first pose
    bool restKnown_ = false;
    float tuck_ = 0.f, lean_ = 0.f, trail_ = 0.f, footDown_ = 0.f; // eased, degrees (footDown_ 0..1)
};

} // namespace eng
