#include "autopilot/RideRules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skyshift::ride {

namespace {
constexpr float kSteerFullAt = 20.f;          // degrees off: full steer from here on the ground
constexpr float kFlightSteerFullAt = 12.f;    // degrees off, in the air
constexpr float kSpeedSlack = 0.4f;           // m/s under the wanted speed before the throttle opens
constexpr float kBrakeSlack = 1.5f;           // m/s over it before the brake comes on
constexpr float kCornerMargin = 0.75f;        // ride corners at this share of the limit
constexpr float kBrakeMargin = 0.5f;          // plan stops on this share of the brake
constexpr float kCrawl = 3.f;                 // m/s: slowest speed that still gets somewhere
constexpr float kHeightResponse = 0.6f;       // per second: vertical speed per metre off the wanted height
} // namespace

float headingTo(eng::Vec3 from, eng::Vec3 to) {
    const float degrees = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
    return degrees < 0.f ? degrees + 360.f : degrees;
}

float bearing(float headingDeg, float towardsDeg) {
    float d = std::fmod(towardsDeg - headingDeg, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

float distanceAcross(eng::Vec3 a, eng::Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

float turnRateAt(const Handling& bike, float speed) {
    const float top = std::max(bike.topSpeed, 1.f);
    const float share = std::clamp(std::abs(speed) / top, 0.f, 1.f);
    const float pickUp = std::clamp(std::abs(speed) / std::max(bike.fullTurnSpeed, 0.1f), 0.f, 1.f);
    return bike.turnRate * pickUp * (1.f - (1.f - bike.turnLeftAtTopSpeed) * share);
}

float cornerSpeed(const Handling& bike, float distance, float bearingDeg) {
    const float off = std::abs(bearingDeg);
    if (off >= 90.f) return kCrawl + 1.f; // behind: turn round slowly, on the tightest circle
    const float s = std::sin(glm::radians(off));
    if (s < 1e-3f) return bike.topSpeed;
    // The circle through the point that starts along the heading has this radius.
    const float radius = distance / (2.f * s);
    // Speed v turns at omega(v) = w0 (1 - k v / top) above the full-turn speed; the circle's
    // radius v / omega(v) must stay within `radius`.
    const float w0 = glm::radians(bike.turnRate);
    const float k = 1.f - bike.turnLeftAtTopSpeed;
    const float top = std::max(bike.topSpeed, 1.f);
    const float v = radius * w0 / (1.f + k * radius * w0 / top);
    return std::clamp(v * kCornerMargin, kCrawl, bike.topSpeed);
}

float stoppingSpeed(const Handling& bike, float distance) {
    return std::sqrt(2.f * bike.brakeDeceleration * kBrakeMargin * std::max(distance, 0.f));
}

Hands ride(float speed, float bearingDeg, float wantedSpeed) {
    Hands hands;
    hands.steer = std::clamp(bearingDeg / kSteerFullAt, -1.f, 1.f);
    if (speed < wantedSpeed - kSpeedSlack) hands.throttle = true;
    else if (speed > wantedSpeed + kBrakeSlack) hands.brake = true;
    return hands;
}

float flightSteer(float speed, float turnRate, float distance, float bearingDeg) {
    const float off = std::abs(bearingDeg);
    const float w = glm::radians(std::max(turnRate, 1.f));
    const float radius = std::max(speed, 0.f) / w;
    // A point that lies inside the turning circle cannot be met by turning towards it: fly on
    // until it falls outside.
    const float s = std::sin(glm::radians(std::min(off, 90.f)));
    const float needed = s > 1e-3f ? distance / (2.f * s) : std::numeric_limits<float>::max();
    if (needed < radius && off < 150.f && distance < 2.f * radius) return 0.f;
    return std::clamp(bearingDeg / kFlightSteerFullAt, -1.f, 1.f);
}

float heightSlider(float height, float wantedHeight, float hover, float climbRate, float maxVerticalSpeed) {
    const float vertical = std::clamp((wantedHeight - height) * kHeightResponse, -maxVerticalSpeed, maxVerticalSpeed);
    return hover + vertical / std::max(climbRate, 1e-3f);
}

} // namespace skyshift::ride
