#pragma once

#include "engine/component.hpp"

namespace eng { class TypeRegistry; }

// Rides an opponent's motorbike along the race course: steers for the next waypoint, brakes
// for sharp turns and throttles up on the straights. Its tuning makes each opponent a
// different rider; the race itself is physics, not a script.
class WaypointDriver : public eng::Component {
public:
    float throttle = 1.f;         // 0..1 on the straights
    float fullSteerAngle = 25.f;  // degrees off the target at which steering is full
    float cornerAngle = 30.f;     // degrees of turn (or off the target) from which the rider slows down
    float cornerSpeed = 12.f;     // metres per second, the speed it slows down to
    float reachRadius = 6.f;      // metres: near enough to a waypoint to head for the next
    int targetWaypoint = 1;       // index of the waypoint it heads for

    void fixedUpdate() override;
    static void reflect(eng::TypeRegistry& types);

private:
    float turnAt(int waypoint) const;
};
