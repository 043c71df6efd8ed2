#include "autopilot/GoalFinder.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autopilot/Shown.hpp"
#include "autopilot/RideRules.hpp"
#include "engine/engine.hpp"
#include "engine/kits/flight/look_at.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "missions/Continue.hpp"
#include "missions/ContinueEnd.hpp"
#include "missions/GangThief.hpp"
#include "missions/ObjectiveHandler.hpp"
#include "missions/ObjectiveZone.hpp"
#include "missions/TrackPoint.hpp"
#include "missions/WaypointsManager.hpp"
#include "play/LevelManger.hpp"
#include "play/TriggerObject.hpp"

namespace skyshift {

namespace {
constexpr const char* kEvidenceTag = "Proof";
constexpr const char* kThiefTag = "Enemy";
constexpr float kLookAheadMin = 10.f;      // metres along the course the rider aims ahead
constexpr float kLookAheadSeconds = 0.8f;  // ... or this far at the current speed
constexpr float kCornerWatch = 80.f;       // metres of course ahead whose corners slow the rider
constexpr float kThiefStillSpeed = 0.3f;   // m/s: slower than this the thief has stopped running
constexpr float kThiefGivenUpAfter = 1.5f; // seconds of game time standing before the rider moves on
constexpr float kGroundCoinHeight = 2.5f;  // metres above the ground a coin can be taken riding

eng::GameObject* arrowOf(eng::GameObject& vehicle) {
    auto* trigger = vehicle.getComponent<TriggerObject>();
    return trigger ? shown(trigger->arrow) : nullptr;
}

eng::GameObject* arrowTargetOf(eng::GameObject& vehicle) {
    eng::GameObject* arrow = arrowOf(vehicle);
    auto* look = arrow ? arrow->getComponent<eng::LookAt>() : nullptr;
    return look ? shown(look->target) : nullptr;
}

// The highest speed at which the rider can still take a corner of `turnDeg` degrees that lies
// `distance` metres ahead, braking gently on the way.
float speedBeforeCorner(float turnDeg, float distance) {
    constexpr float kTightest = 7.f; // m/s through a hairpin
    constexpr float kBrake = 5.f;    // m/s^2 planned
    const float through = std::max(kTightest, 40.f * std::cos(glm::radians(std::min(turnDeg, 90.f))) + kTightest * (turnDeg / 90.f));
    return std::sqrt(through * through + 2.f * kBrake * std::max(distance, 0.f));
}
} // namespace

void GoalFinder::reset() {
    thief_ = {};
    thiefMovedAt_ = 0.0;
    coinInTheAir_.clear();
    filedField_ = {};
    filedAt_.clear();
    coinGrid_.reset();
}

Goal GoalFinder::find(eng::GameObject& vehicle, float speed, const WorldProbe& probe) {
    Goal goal;
    if (evidence(vehicle, goal) || zoneShownByArrow(vehicle, goal) || raceCourse(vehicle, speed, goal) ||
        thief(vehicle, goal) || arrowTarget(vehicle, goal) || objective(vehicle, goal) || coin(vehicle, probe, goal))
        return goal;
    return {};
}

bool GoalFinder::evidence(eng::GameObject& vehicle, Goal& goal) const {
    eng::GameObject* proof = vehicle.engine().findWithTag(kEvidenceTag);
    if (!proof) return false;
    goal.arrival = Goal::Arrival::Pass;
    goal.object = proof;
    goal.point = proof->transform().position();
    goal.what = "evidence";
    return true;
}

bool GoalFinder::zoneShownByArrow(eng::GameObject& vehicle, Goal& goal) const {
    eng::GameObject* target = arrowTargetOf(vehicle);
    if (!target || !(target->getComponent<Continue>() || target->getComponent<ContinueEnd>())) return false;
    goal.arrival = Goal::Arrival::Stop;
    goal.object = target;
    goal.point = target->transform().position();
    goal.what = "passenger zone";
    return true;
}

bool GoalFinder::raceCourse(eng::GameObject& vehicle, float speed, Goal& goal) const {
    auto* tracker = vehicle.getComponent<TrackPoint>();
    WaypointsManager* course = WaypointsManager::instance;
    if (!tracker || !tracker->isActiveAndEnabled() || !course || !tracker->trackPoint) return false;
    std::vector<eng::Vec3> points;
    points.reserve(course->waypoints.size());
    for (const auto& w : course->waypoints)
        if (w) points.push_back(w->transform().position());
    const int n = static_cast<int>(points.size());
    const int i = tracker->activeWaypointIndex;
    if (i < 0 || i >= n - 1) return false; // on the last waypoint: the race's gates take over

    // Walk the course from the rider's projected point: aim a little ahead, and slow for the
    // corners that come within braking distance.
    const float lookAhead = std::max(kLookAheadMin, speed * kLookAheadSeconds);
    eng::Vec3 at = tracker->trackPoint->transform().position();
    float walked = 0.f;
    bool aimed = false;
    float cap = std::numeric_limits<float>::max();
    for (int k = i + 1; k < n && walked < kCornerWatch; ++k) {
        const float leg = ride::distanceAcross(at, points[k]);
        if (!aimed && walked + leg >= lookAhead) {
            const float t = (lookAhead - walked) / std::max(leg, 1e-3f);
            goal.point = at + (points[k] - at) * t;
            aimed = true;
        }
        walked += leg;
        if (k + 1 < n) {
            const float in = ride::headingTo(points[k - 1], points[k]);
            const float out = ride::headingTo(points[k], points[k + 1]);
            cap = std::min(cap, speedBeforeCorner(std::abs(ride::bearing(in, out)), walked));
        }
        at = points[k];
    }
    if (!aimed) goal.point = points[std::min(i + 1, n - 1)];
    goal.arrival = Goal::Arrival::Pass;
    goal.object = course->waypoints[static_cast<std::size_t>(std::min(i + 1, n - 1))];
    goal.what = "race course";
    goal.speedCap = cap;
    return true;
}

bool GoalFinder::thief(eng::GameObject& vehicle, Goal& goal) {
    eng::Engine& engine = vehicle.engine();
    eng::GameObject* runner = engine.findWithTag(kThiefTag);
    if (!runner || !runner->getComponent<GangThief>()) return false;
    const double now = engine.time().time();
    if (thief_.get() != runner) {
        thief_ = runner;
        thiefMovedAt_ = now;
    }
    auto* agent = runner->getComponent<eng::NavMeshAgent>();
    const float speed = agent && agent->isActiveAndEnabled() ? glm::length(agent->velocity()) : 0.f;
    if (speed > kThiefStillSpeed) thiefMovedAt_ = now;
    // A thief who has stopped running (caught, or at the end of his route) leads nowhere:
    // the arrow shows where the chase ends.
    if (now - thiefMovedAt_ > kThiefGivenUpAfter && arrowTargetOf(vehicle)) return false;
    goal.arrival = Goal::Arrival::Follow;
    goal.object = runner;
    goal.point = runner->transform().position();
    goal.what = "thief";
    goal.followSpeed = speed;
    return true;
}

bool GoalFinder::arrowTarget(eng::GameObject& vehicle, Goal& goal) const {
    eng::GameObject* target = arrowTargetOf(vehicle);
    if (!target) return false;
    goal.arrival = Goal::Arrival::Pass;
    goal.object = target;
    goal.point = target->transform().position();
    goal.what = "arrow target";
    return true;
}

bool GoalFinder::objective(eng::GameObject& vehicle, Goal& goal) const {
    ObjectiveHandler* handler = ObjectiveHandler::instance;
    if (!handler || !handler->Started) return false;
    const auto list = static_cast<std::size_t>(handler->currentLevel);
    if (list >= handler->AllObjectives.size()) return false;
    const auto& all = handler->AllObjectives[list].All;
    if (handler->Progress < 0 || static_cast<std::size_t>(handler->Progress) >= all.size()) return false;
    // The nearest of the current objective's objects that is on the map.
    const eng::Vec3 from = vehicle.transform().position();
    float best = std::numeric_limits<float>::max();
    for (const auto& associated : all[static_cast<std::size_t>(handler->Progress)].AsociatedObjects) {
        eng::GameObject* object = shown(associated.AObject);
        if (!object) continue;
        const float d = glm::distance(from, object->transform().position());
        if (d >= best) continue;
        best = d;
        goal.object = object;
        goal.point = object->transform().position();
    }
    if (!goal.object) return false;
    goal.arrival = Goal::Arrival::Pass;
    goal.what = "objective";
    return true;
}

bool GoalFinder::inTheAir(const eng::GameObject& coin, eng::Vec3 at, const WorldProbe& probe) {
    auto known = coinInTheAir_.find(&coin);
    if (known == coinInTheAir_.end()) {
        const auto ground = probe.groundBelow(at);
        known = coinInTheAir_.emplace(&coin, !ground || at.y - *ground > kGroundCoinHeight).first;
    }
    return known->second;
}

void GoalFinder::fileCoins(const eng::GameObject& field, const WorldProbe& probe) {
    filedField_ = const_cast<eng::GameObject*>(&field);
    filedAt_.clear();
    for (const auto& child : field.children()) {
        const eng::Vec3 at = child->transform().position();
        filedAt_.push_back(at);
        if (child->activeSelf() && child->compareTag("coin")) inTheAir(*child, at, probe);
    }
    coinGrid_ = std::make_unique<CoinGrid>(filedAt_);
}

bool GoalFinder::coin(eng::GameObject& vehicle, const WorldProbe& probe, Goal& goal) {
    LevelManger* level = LevelManger::instance;
    eng::GameObject* field = level ? shown(level->AllCoins) : nullptr;
    if (!field) return false;
    const auto& coins = field->children();
    if (!coinGrid_ || filedField_.get() != field || filedAt_.size() != coins.size()) fileCoins(*field, probe);
    const eng::Vec3 from = vehicle.transform().position();
    const float heading = vehicle.transform().eulerAngles().y;
    // The cheapest coin to reach: near, and ahead rather than behind; coins that need a
    // flight only when no other is left. No coin costs less than its distance, so the grid
    // finds it looking outwards from the rider.
    bool moved = false;
    auto cost = [&](std::uint32_t i) -> std::optional<float> {
        const eng::GameObject& child = *coins[i];
        if (!child.activeSelf() || !child.compareTag("coin")) return std::nullopt;
        const eng::Vec3 at = child.transform().position();
        moved = moved || at != filedAt_[i];
        const float off = std::abs(ride::bearing(heading, ride::headingTo(from, at)));
        return glm::distance(from, at) * (1.f + off / 60.f) * (inTheAir(child, at, probe) ? 10.f : 1.f);
    };
    std::uint32_t best = coinGrid_->cheapest(from, cost);
    if (moved) { // a coin is not where it was filed: file the field again
        fileCoins(*field, probe);
        best = coinGrid_->cheapest(from, cost);
    }
    if (best == CoinGrid::kNone) return false;
    goal.object = coins[best].get();
    goal.point = coins[best]->transform().position();
    goal.arrival = Goal::Arrival::Pass;
    goal.what = "coin";
    return true;
}

} // namespace skyshift
