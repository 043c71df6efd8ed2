/*
 * Drives the motorbike controller on its own object from the race course, once per physics step.
 * The target index is first raised past the place TrackPoint has reached; the bearing to that
 * waypoint then sets the steering, and distance, speed and the turn there decide between throttle
 * and brake. It moves nothing itself and only writes the bike's inputs.
 */
#include "missions/WaypointDriver.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/kits/motorbike/motorbike_controller.hpp"
#include "missions/TrackPoint.hpp"
#include "missions/WaypointsManager.hpp"

namespace {
// Brings an angle into -180 up to, but not including, 180: 350 becomes 530, then 170, then -10.
// fmod keeps the sign of its input, hence the added turn: -270 becomes -90, then 270, then 90.
float signedDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.f, 360.f);
    if (degrees < 0.f) degrees += 360.f;
    return degrees - 180.f;
}
} // namespace

// The turn the course makes at waypoint i, in degrees (0 straight on).
float WaypointDriver::turnAt(int i) const {
    // Needs a course without null waypoints; fixedUpdate checks both before calling.
    const auto& points = WaypointsManager::instance->waypoints;
    if (i <= 0 || i + 1 >= static_cast<int>(points.size())) return 0.f;
    const auto at = [&](int k) { return points[static_cast<std::size_t>(k)]->transform().position(); };
    eng::Vec3 in = at(i) - at(i - 1), out = at(i + 1) - at(i);
    // Height is dropped so that a slope does not count as a turn.
    in.y = out.y = 0.f;
    if (glm::length(in) == 0.f || glm::length(out) == 0.f) return 0.f;
    // Rounding can push the dot product just past 1, where acos gives NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.f, 1.f)));
}

void WaypointDriver::fixedUpdate() {
    auto* bike = gameObject().getComponent<eng::MotorbikeController>();
    if (!bike) return reportMissing("MotorbikeController");
    const WaypointsManager* course = WaypointsManager::instance;
    const int n = course ? static_cast<int>(course->waypoints.size()) : 0;
    // Never aim behind the racer's own place on the course, so a missed waypoint is let go.
    if (const auto* tracker = gameObject().getComponent<TrackPoint>())
        targetWaypoint = std::max(targetWaypoint, tracker->activeWaypointIndex + 1);
    // The whole course is checked, as turnAt also reads the target's neighbours.
    for (int i = 0; i < n; ++i)
        if (!course->waypoints[static_cast<std::size_t>(i)]) return reportMissing("WaypointsManager.waypoints");
    if (targetWaypoint >= n) {
        // The course is over (or missing): roll to a stop.
        bike->forwardThrottle = 0.f;
        // Reverse input serves as the brake and is released once forward speed is down to 0.5.
        bike->reverseThrottle = bike->forwardSpeed() > 0.5f ? 1.f : 0.f;
        bike->steerInput = 0.f;
        return;
    }
    const eng::Vec3 here = transform().position();
    eng::Vec3 to = course->waypoints[static_cast<std::size_t>(targetWaypoint)]->transform().position() - here;
    to.y = 0.f;
    const float distance = glm::length(to);
    // No inputs are written in this step; the next one steers for the new target.
    if (distance < reachRadius) {
        ++targetWaypoint;
        return;
    }
    // With x before z, the yaw is 0 along +z and 90 along +x.
    const float wanted = glm::degrees(std::atan2(to.x, to.z));
    const float off = signedDegrees(wanted - bike->heading());
    // At the default 25, being 10 degrees off gives 0.4, and 25 or more gives full steering.
    bike->steerInput = std::clamp(off / fullSteerAngle, -1.f, 1.f);

    const float speed = bike->forwardSpeed();
    // Distance needed to slow to cornerSpeed: from 20 to 12 at a deceleration of 8 it is (400 -
    // 144) / 16 = 16 metres. Below cornerSpeed the difference is negative and counts as 0.
    const float brakingDistance =
        std::max(0.f, speed * speed - cornerSpeed * cornerSpeed) / (2.f * bike->brakeDeceleration);
    // reachRadius is added because the rider heads for the next waypoint that far ahead of this
    // one; 16 metres of braking begin at 22 by default.
    const bool cornerAhead = turnAt(targetWaypoint) > cornerAngle && distance < brakingDistance + reachRadius;
    const bool slowDown = (std::abs(off) > cornerAngle || cornerAhead) && speed > cornerSpeed;
    bike->forwardThrottle = slowDown ? 0.f : throttle;
    bike->reverseThrottle = slowDown ? 1.f : 0.f;
}

void WaypointDriver::reflect(eng::TypeRegistry& types) {
    types.add<WaypointDriver>("WaypointDriver")
        .field("throttle", &WaypointDriver::throttle)
        .field("fullSteerAngle", &WaypointDriver::fullSteerAngle)
        .field("cornerAngle", &WaypointDriver::cornerAngle)
        .field("cornerSpeed", &WaypointDriver::cornerSpeed)
        .field("reachRadius", &WaypointDriver::reachRadius)
        .field("targetWaypoint", &WaypointDriver::targetWaypoint);
}
