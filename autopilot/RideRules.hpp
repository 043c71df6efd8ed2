#pragma once

#include "engine/base/math.hpp"

// The autopilot's handling of the vehicle as plain rules: from where the vehicle is, how fast
// it goes and where it should get to, what a player's hands would do. Headings are degrees
// about the vertical, 0 = +Z and 90 = +X (a right turn raises the heading), as the vehicle
// kits count them.
namespace skyshift::ride {

// What a rider knows of the bike under them, from its controller's tuning.
struct Handling {
    float topSpeed = 33.f;          // metres per second
    float turnRate = 60.f;          // degrees per second at full steer, at low speed
    float turnLeftAtTopSpeed = 0.5f; // share of the turn rate left at top speed
    float fullTurnSpeed = 4.f;      // metres per second from which steering turns fully
    float brakeDeceleration = 12.f; // metres per second squared
};

// What the hands do on the ground: throttle or brake (never both) and a steer amount from
// -1 (full left) to 1 (full right).
struct Hands {
    bool throttle = false;
    bool brake = false;
    float steer = 0.f;
};

float headingTo(eng::Vec3 from, eng::Vec3 to);   // degrees, 0..360
float bearing(float headingDeg, float towardsDeg); // -180..180, positive = to the right
float distanceAcross(eng::Vec3 a, eng::Vec3 b);   // metres, on the ground plane

// Degrees per second the bike turns at full steer at `speed` (m/s).
float turnRateAt(const Handling& bike, float speed);
// The fastest speed (m/s) at which the bike still turns tightly enough to reach a point
// `distance` metres away that lies `bearingDeg` off its heading.
float cornerSpeed(const Handling& bike, float distance, float bearingDeg);
// The fastest speed (m/s) from which the bike can stop within `distance` metres.
float stoppingSpeed(const Handling& bike, float distance);

// Throttle, brake and steer that ride at `wantedSpeed` (m/s) towards a point `bearingDeg` off
// the heading, from the bike's forward `speed` (m/s).
Hands ride(float speed, float bearingDeg, float wantedSpeed);

// The flight's turn: a steer amount (-1..1) that heads for a point `distance` metres away and
// `bearingDeg` off the heading, for a flight that turns at most `turnRate` degrees per second
// at `speed` m/s. A point inside the turning circle is flown past first, so as not to circle it.
float flightSteer(float speed, float turnRate, float distance, float bearingDeg);

// The height slider's value that climbs or sinks towards `wantedHeight` from `height` (world
// metres): the slider commands the vertical speed around `hover`, `climbRate` m/s per unit,
// within `maxVerticalSpeed`.
float heightSlider(float height, float wantedHeight, float hover, float climbRate, float maxVerticalSpeed);

} // namespace skyshift::ride
