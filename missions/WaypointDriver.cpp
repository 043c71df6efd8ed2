#include "missions/WaypointDriver.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.hpp"
#include "engine/kits/motorbike/motorbike_controller.hpp"
#include "engine/physics/rigidbody.hpp"
#include "missions/PlayerVehicle.hpp"
#include "missions/TrackPoint.hpp"
#include "missions/WaypointsManager.hpp"

namespace {
float signedDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.f, 360.f);
    if (degrees < 0.f) degrees += 360.f;
    return degrees - 180.f;
}
constexpr float kKmhToMetresPerSecond = 1.f / 3.6f;

// Seconds until two discs `apart` metres apart across the ground (the other minus this one),
// closing at `closing` metres per second (this one's velocity minus the other's), come within
// `reach` of each other: 0 when they already are, infinity when they never do.
float secondsToContact(eng::Vec3 apart, eng::Vec3 closing, float reach) {
    apart.y = closing.y = 0.f;
    const float c = glm::dot(apart, apart) - reach * reach;
    if (c <= 0.f) return 0.f;
    const float a = glm::dot(closing, closing);
    const float b = glm::dot(apart, closing);
    const float discriminant = b * b - a * c;
    if (a <= 0.f || b <= 0.f || discriminant < 0.f) return std::numeric_limits<float>::infinity();
    return (b - std::sqrt(discriminant)) / a;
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

// The player's vehicle is made at level start-up, before the race layout's riders first move.
void WaypointDriver::findRacers() {
    racersFound_ = true;
    if (eng::GameObject* player = playerVehicle()) racers_.emplace_back(player);
    if (const eng::GameObject* parent = gameObject().parent())
        for (const auto& sibling : parent->children())
            if (sibling.get() != &gameObject() && sibling->getComponent<WaypointDriver>()) racers_.emplace_back(sibling.get());
}

std::optional<eng::Vec3> WaypointDriver::clearOfRacers(eng::Vec3 wanted, float maxSpeed) {
    if (!racersFound_) findRacers();
    const eng::Vec3 here = transform().position();
    const float reach = maxSpeed * lookAheadSeconds + 2.f * racerRadius;
    const eng::Vec3 ahead = transform().forward();
    std::vector<eng::VelocityAvoidance::Disc> near;
    for (const eng::ObjectRef& racer : racers_) {
        if (!racer || !racer->activeInHierarchy()) continue;
        const eng::Vec3 there = racer->transform().position();
        eng::Vec3 to = there - here;
        to.y = 0.f;
        // Racers behind are theirs to mind; this rider keeps clear of those beside and ahead.
        if (glm::length(to) > reach || glm::dot(to, ahead) < -racerRadius) continue;
        const auto* body = racer->getComponent<eng::Rigidbody>();
        near.push_back({there, body ? body->velocity() : eng::Vec3{0.f}, racerRadius});
    }
    // Only a racer that the wanted velocity would run into soon changes the ride.
    const auto inTheWay = [&](const eng::VelocityAvoidance::Disc& other) {
        return secondsToContact(other.position - here, wanted - other.velocity, 2.f * racerRadius) <= lookAheadSeconds;
    };
    if (std::none_of(near.begin(), near.end(), inTheWay)) return std::nullopt;
    const auto* body = gameObject().getComponent<eng::Rigidbody>();
    const eng::VelocityAvoidance::Disc self{here, body ? body->velocity() : eng::Vec3{0.f}, racerRadius};
    return avoidance_.choose(self, wanted, maxSpeed, near, lookAheadSeconds);
}

void WaypointDriver::fixedUpdate() {
    auto* bike = gameObject().getComponent<eng::MotorbikeController>();
    if (!bike) return reportMissing("MotorbikeController");
    const WaypointsManager* course = WaypointsManager::instance;
    const int n = course ? static_cast<int>(course->waypoints.size()) : 0;
    // Never aim behind the racer's own place on the course, so a missed waypoint is let go.
    if (const auto* tracker = gameObject().getComponent<TrackPoint>())
        targetWaypoint = std::max(targetWaypoint, tracker->activeWaypointIndex + 1);
    for (int i = 0; i < n; ++i)
        if (!course->waypoints[static_cast<std::size_t>(i)]) return reportMissing("WaypointsManager.waypoints");
    if (targetWaypoint >= n) {
        // The course is over (or missing): roll to a stop.
        bike->forwardThrottle = 0.f;
        bike->reverseThrottle = bike->forwardSpeed() > 0.5f ? 1.f : 0.f;
        bike->steerInput = 0.f;
        return;
    }
    const eng::Vec3 here = transform().position();
    eng::Vec3 to = course->waypoints[static_cast<std::size_t>(targetWaypoint)]->transform().position() - here;
    to.y = 0.f;
    const float distance = glm::length(to);
    if (distance < reachRadius) {
        ++targetWaypoint;
        return;
    }
    const float speed = bike->forwardSpeed();
    const float brakingDistance =
        std::max(0.f, speed * speed - cornerSpeed * cornerSpeed) / (2.f * bike->brakeDeceleration);
    const float courseOff = signedDegrees(glm::degrees(std::atan2(to.x, to.z)) - bike->heading());
    const bool cornerAhead = turnAt(targetWaypoint) > cornerAngle && distance < brakingDistance + reachRadius;
    const bool corner = std::abs(courseOff) > cornerAngle || cornerAhead;

    // The course asks for a speed and a direction; racers nearby may ask for another.
    const float topSpeed = bike->topSpeed * kKmhToMetresPerSecond;
    const float wantedSpeed = corner ? std::min(cornerSpeed, topSpeed) : throttle * topSpeed;
    const std::optional<eng::Vec3> clear = clearOfRacers(to / distance * wantedSpeed, topSpeed);
    const float clearSpeed = clear ? glm::length(*clear) : wantedSpeed;
    const float off = clear && clearSpeed > 0.5f ? signedDegrees(glm::degrees(std::atan2(clear->x, clear->z)) - bike->heading())
                                                 : courseOff;
    bike->steerInput = std::clamp(off / fullSteerAngle, -1.f, 1.f);

    const bool slowDown = (corner && speed > cornerSpeed) || (clear && clearSpeed < speed - 1.f);
    bike->forwardThrottle = slowDown || (clear && clearSpeed < speed) ? 0.f : throttle;
    bike->reverseThrottle = slowDown ? 1.f : 0.f;
}

void WaypointDriver::reflect(eng::TypeRegistry& types) {
    types.add<WaypointDriver>("WaypointDriver")
        .field("throttle", &WaypointDriver::throttle)
        .field("fullSteerAngle", &WaypointDriver::fullSteerAngle)
        .field("cornerAngle", &WaypointDriver::cornerAngle)
        .field("cornerSpeed", &WaypointDriver::cornerSpeed)
        .field("reachRadius", &WaypointDriver::reachRadius)
        .field("targetWaypoint", &WaypointDriver::targetWaypoint)
        .field("racerRadius", &WaypointDriver::racerRadius)
        .field("lookAheadSeconds", &WaypointDriver::lookAheadSeconds);
}
