#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/navigation/velocity_avoidance.hpp"

namespace eng { class TypeRegistry; }

// Rides an opponent's motorbike along the race course: steers for the next waypoint, brakes
// for sharp turns and throttles up on the straights. Its tuning makes each opponent a
// different rider; the race itself is physics, not a script. It keeps clear of the other
// racers (the player and the riders beside it on the course): it steers round or brakes for a
// racer in its way rather than riding into it.
class WaypointDriver : public eng::Component {
public:
    float throttle = 1.f;         // 0..1 on the straights
    float fullSteerAngle = 25.f;  // degrees off the target at which steering is full
    float cornerAngle = 30.f;     // degrees of turn (or off the target) from which the rider slows down
    float cornerSpeed = 12.f;     // metres per second, the speed it slows down to
    float reachRadius = 6.f;      // metres: near enough to a waypoint to head for the next
    int targetWaypoint = 1;       // index of the waypoint it heads for
    float racerRadius = 1.3f;     // metres of room each racer takes
    float lookAheadSeconds = 2.f; // how far ahead in time it keeps clear of the others

    void fixedUpdate() override;
    static void reflect(eng::TypeRegistry& types);

private:
    float turnAt(int waypoint) const;
    void findRacers();
    // The velocity near `wanted` that keeps clear of the other racers; none when no racer is near.
    std::optional<eng::Vec3> clearOfRacers(eng::Vec3 wanted, float maxSpeed);

    bool racersFound_ = false;
    std::vector<eng::ObjectRef> racers_; // the other racers: the player's vehicle and the other riders
    eng::VelocityAvoidance avoidance_;
};
