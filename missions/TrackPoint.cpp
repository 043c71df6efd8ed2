/*
 * Each update runs in a fixed order: SetPosition picks the segment from the active waypoint to the
 * next and places the projected point, SetActiveWaypoint measures that point against the segment's
 * ends and may change the index, and then the index and distance go to RankManager. The sign is
 * handled last, against the index as it then stands. Finish crossings arrive separately through
 * the trigger callback and share no state with the waypoint index.
 */
#include "missions/TrackPoint.hpp"

#include <algorithm>
#include <cmath>

#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "missions/RankManager.hpp"
#include "missions/WaypointsManager.hpp"
#include "play/LevelManger.hpp"

namespace {
// std::clamp needs its low bound no greater than its high one, and a segment may run towards
// smaller coordinates, so the bounds are sorted first.
float clampBetween(float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }
} // namespace

// The direction runs from end to start, but it enters the product twice, so its sign cancels. With
// start (0,0,0), end (10,0,0) and racer (4,0,3), d is (-1,0,0), the dot product -4 and the result
// (4,0,0); a racer at x = 12 is clamped to x = 10.
eng::Vec3 TrackPoint::project(eng::Vec3 racer, eng::Vec3 start, eng::Vec3 end) {
    const eng::Vec3 along = start - end;
    const float length = glm::length(along);
    // Equal ends have no direction; a zero vector avoids dividing by zero and makes the result the
    // start itself.
    const eng::Vec3 d = length > 0.f ? along / length : eng::Vec3{0.f};
    const eng::Vec3 p = glm::dot(racer - start, d) * d;
    return {clampBetween(start.x + p.x, start.x, end.x), start.y + p.y, clampBetween(start.z + p.z, start.z, end.z)};
}

float TrackPoint::headingDifference(float a, float b) {
    // The remainder keeps the sign of a - b, so one correction by a full turn is enough: 350
    // against 10 gives 340, then -20, and 10 against 350 gives -340, then 20.
    float d = std::fmod(a - b, 360.f); // (-360, 360)
    if (d > 180.f) d -= 360.f;
    else if (d <= -180.f) d += 360.f;
    return d;
}

bool TrackPoint::wrongWay(float courseYaw, float racerYaw) {
    return std::abs(headingDifference(courseYaw, racerYaw)) > kWrongWayAngle;
}

void TrackPoint::start() {
    // The racer's name in the object's name tells the points of different racers apart.
    trackPoint = &engine().createObject("TrackPoint_" + gameObject().name());
}

void TrackPoint::update() {
    if (!WaypointsManager::instance) return reportMissing("WaypointsManager.instance");
    SetPosition();
    SetActiveWaypoint();
    if (!RankManager::instance) return reportMissing("RankManager.instance");
    RankManager::instance->SetRank(Player{gameObject().name(), activeWaypointIndex, distanceToEndPoint});
    showWrongWay();
    // ShowLine is a development view; the headless game has nothing to draw it on.
}

// The crossing that ends the level's last lap finishes the racer's race, the player's as any rider's.
void TrackPoint::onTriggerEnter(eng::GameObject& other) {
    if (!other.compareTag("Finish")) return;
    ++finishCrossings;
    // Without a level manager the race counts as one lap. With two laps the first crossing stops
    // at the test below and the second reports the finish; later crossings report it too.
    const int laps = LevelManger::instance ? LevelManger::instance->lapCount() : 1;
    if (finishCrossings < laps) return;
    if (!RankManager::instance) return reportMissing("RankManager.instance");
    RankManager::instance->Finished(gameObject().name());
}

void TrackPoint::SetPosition() {
    const auto& waypoints = WaypointsManager::instance->waypoints;
    const int n = static_cast<int>(waypoints.size());
    if (activeWaypointIndex < 0 || activeWaypointIndex >= n || !waypoints[static_cast<std::size_t>(activeWaypointIndex)])
        return reportMissing("WaypointsManager.waypoints[" + std::to_string(activeWaypointIndex) + "]");
    const auto i = static_cast<std::size_t>(activeWaypointIndex);
    // Both ends begin at the active waypoint, so at the last one, which has no successor, the
    // segment has no length and the point rests on the waypoint.
    lineStart = lineEnd = waypoints[i]->transform().position();
    if (activeWaypointIndex < n - 1 && waypoints[i + 1]) lineEnd = waypoints[i + 1]->transform().position();
    if (!trackPoint) return reportMissing("trackPoint");
    trackPoint->transform().setPosition(project(transform().position(), lineStart, lineEnd));
}

void TrackPoint::SetActiveWaypoint() {
    if (!trackPoint) return;
    const eng::Vec3 point = trackPoint->transform().position();
    distanceToEndPoint = glm::distance(lineEnd, point);
    distanceToStartPoint = glm::distance(lineStart, point);
    const int n = static_cast<int>(WaypointsManager::instance->waypoints.size());
    // The end is tested first, so at the last waypoint, where both distances are zero, the index
    // stays put instead of stepping back. On level ground a racer beyond the end is clamped onto
    // it, so it moves on however wide it passed.
    if (distanceToEndPoint <= kReachDistance) {
        if (activeWaypointIndex < n - 1) ++activeWaypointIndex;
    } else if (distanceToStartPoint <= kReachDistance) {
        if (activeWaypointIndex - 1 >= 0) --activeWaypointIndex;
    }
}

void TrackPoint::showWrongWay() {
    // Free ride has no sign, and the tag keeps opponents, which run this same component, from
    // switching it.
    if (PrefsManager::GetGameMode() == "free" || !gameObject().compareTag("Player")) return;
    const auto& waypoints = WaypointsManager::instance->waypoints;
    if (activeWaypointIndex < 0 || activeWaypointIndex >= static_cast<int>(waypoints.size())) return;
    const eng::GameObject* waypoint = waypoints[static_cast<std::size_t>(activeWaypointIndex)].get();
    if (!waypoint) return;
    if (!require(wrongWayText, "wrongWayText")) return;
    // Set at each update, so the sign also goes away once the racer turns back. The course
    // direction is the waypoint's own yaw, not the line to the next one.
    wrongWayText->gameObject().setActive(wrongWay(waypoint->transform().eulerAngles().y, transform().eulerAngles().y));
}

void TrackPoint::reflect(eng::TypeRegistry& types) {
    types.add<TrackPoint>("TrackPoint")
        .field("ShowLine", &TrackPoint::ShowLine)
        .field("trackPoint", &TrackPoint::trackPoint)
        .field("activeWaypointIndex", &TrackPoint::activeWaypointIndex)
        .field("wrongWayText", &TrackPoint::wrongWayText)
        .field("lineStart", &TrackPoint::lineStart)
        .field("lineEnd", &TrackPoint::lineEnd)
        .field("distanceToEndPoint", &TrackPoint::distanceToEndPoint)
        .field("distanceToStartPoint", &TrackPoint::distanceToStartPoint)
        .field("finishCrossings", &TrackPoint::finishCrossings)
        .op("SetPosition", &TrackPoint::SetPosition)
        .op("SetActiveWaypoint", &TrackPoint::SetActiveWaypoint);
}
