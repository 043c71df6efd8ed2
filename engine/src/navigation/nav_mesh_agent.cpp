/*
 * Moves an object along a list of corners that a surface's findPath returns. An order arrives
 * through setDestination or as a plain write to the destination field, which update notices by
 * comparing it with requested_. advance then spends the frame's distance along corners_, sets the
 * height from the mesh and turns the object. An empty corners_ means the agent is idle, and
 * placed_ holds the position against which a move by other code is detected.
 */
#include "engine/navigation/nav_mesh_agent.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"

namespace eng {

namespace {
constexpr float kArrived = 1e-3f; // metres; closer than this counts as there
constexpr float kSnapReach = 0.5f; // metres sideways searched when keeping the feet on the mesh
} // namespace

void NavMeshAgent::awake() {
    // An agent given no destination is sent to where it stands, so start finds no distance to
    // cover and gives no order.
    if (destination == kUnset) destination = transform().position();
}

void NavMeshAgent::onEnable() {
    // What was written to the field while the agent was off is not an order.
    requested_ = destination;
}

void NavMeshAgent::start() {
    NavMeshSurface* nav = surface();
    if (!nav) return;
    const Vec3 here = transform().position();
    if (auto onMesh = nav->navMesh()->nearestPoint(here)) transform().setPosition(*onMesh);
    // The first order has to come from here: onEnable has already copied the field to requested_,
    // so update sees no change in it.
    if (glm::distance(destination, here) > std::max(stoppingDistance, kArrived)) setDestination(destination);
}

void NavMeshAgent::onDisable() { stand(); }

NavMeshSurface* NavMeshAgent::surface() {
    if (!surface_ || !surface_->isActiveAndEnabled()) surface_ = NavMeshSurface::active(engine());
    return surface_.get();
}

bool NavMeshAgent::setDestination(Vec3 target) {
    if (!isActiveAndEnabled()) {
        log().warning("the NavMeshAgent of " + gameObject().path() + " is off: its new destination is ignored");
        return false;
    }
    destination = target;
    // Recorded before the search, so update does not repeat a failed search every frame.
    requested_ = target;
    // The old route goes first; a failed order then leaves the agent standing instead of walking
    // to the previous target.
    corners_.clear();
    NavMeshSurface* nav = surface();
    if (!nav) {
        if (!std::exchange(warnedNoMesh_, true))
            log().warning("the NavMeshAgent of " + gameObject().path() + " finds no navmesh to walk on");
        return false;
    }
    placed_ = transform().position();
    corners_ = nav->findPath(placed_, target);
    return !corners_.empty();
}

void NavMeshAgent::resetPath() { stand(); }

void NavMeshAgent::stand() {
    corners_.clear();
    velocity_ = Vec3{0.f};
    currentSpeed_ = 0.f;
}

float NavMeshAgent::remainingDistance() const {
    if (corners_.empty()) return 0.f;
    // Length along the corners, not the straight line: with corners 3 m and 7 m ahead on one line
    // the sum is 3 + 4 = 7.
    float total = glm::distance(transform().position(), corners_.front());
    for (std::size_t i = 1; i < corners_.size(); ++i) total += glm::distance(corners_[i - 1], corners_[i]);
    return total;
}

void NavMeshAgent::update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.f) return;
    if (destination != requested_) setDestination(destination);
    advance(dt);
}

void NavMeshAgent::advance(float dt) {
    NavMeshSurface* nav = corners_.empty() ? nullptr : surface();
    if (!nav) {
        stand();
        return;
    }
    // Moved by something else (a respawn, a teleport): the old corners may lead through walls.
    if (glm::distance(transform().position(), placed_) > nav->agentRadius) {
        // A successful new path also resets placed_ to the current position, so the jump is
        // handled once. currentSpeed_ is kept.
        if (!setDestination(destination)) {
            stand();
            return;
        }
    }
    const Vec3 start = transform().position();
    const float toStop = remainingDistance() - std::max(stoppingDistance, 0.f);
    if (toStop <= kArrived) {
        stand();
        return;
    }

    // Speed up to top speed, and brake in time to come to rest at the stopping distance.
    const float accel = std::max(acceleration, 0.f);
    // From v² = 2·a·d: with an acceleration of 8 and 1 m to go the limit is 4 m/s, at 0.25 m it is
    // 2 m/s. An acceleration of zero makes the limit zero, and the agent does not move.
    const float braking = std::sqrt(2.f * accel * toStop);
    // The corners stay while isStopped is set, so clearing it resumes the same route.
    if (isStopped) currentSpeed_ = std::max(0.f, currentSpeed_ - accel * dt);
    else if (currentSpeed_ < speed) currentSpeed_ = std::min(currentSpeed_ + accel * dt, speed);
    else currentSpeed_ = speed;
    currentSpeed_ = std::min(currentSpeed_, braking);

    float left = std::min(currentSpeed_ * dt, toStop);
    Vec3 at = start;
    Vec3 heading{0.f};
    // One frame may pass several corners: with 0.5 m left and a corner 0.2 m away, the other 0.3 m
    // goes towards the next one.
    while (left > 0.f && !corners_.empty()) {
        const Vec3 offset = corners_.front() - at;
        const float length = glm::length(offset);
        // A corner at the current spot has no direction; the earlier heading stays and nothing is
        // divided by zero.
        if (length > 1e-6f) heading = offset / length;
        if (length > left) {
            at += heading * left;
            break;
        }
        at = corners_.front();
        left -= length;
        if (corners_.size() > 1) corners_.erase(corners_.begin());
        else break; // the end stays until the agent stands there
    }

    const Vec3 reach{kSnapReach, nav->agentHeight, kSnapReach};
    // Only the height is taken from the mesh, so the snap cannot push the agent sideways off its
    // route.
    if (auto ground = nav->navMesh()->nearestPoint(at, reach)) at.y = ground->y;
    transform().setPosition(at);
    placed_ = at;
    velocity_ = (at - start) / dt;
    turnTowards(heading, dt);

    if (remainingDistance() - std::max(stoppingDistance, 0.f) <= kArrived) {
        // velocity_ keeps this frame's movement; the next advance finds no corners and clears it
        // through stand.
        corners_.clear();
        currentSpeed_ = 0.f;
    }
}

void NavMeshAgent::turnTowards(Vec3 direction, float dt) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return;
    const float wanted = glm::degrees(std::atan2(direction.x, direction.z));
    const float current = transform().eulerAngles().y;
    // Takes the shorter way round. With normalizeDegrees wrapping into 0 to 360, wanted 10 and
    // current 350 give -160, then 200, then a turn of +20 instead of -340.
    const float difference = normalizeDegrees(wanted - current + 180.f) - 180.f;
    const float most = std::max(angularSpeed, 0.f) * dt;
    transform().setRotation(fromEulerDegrees({0.f, current + std::clamp(difference, -most, most), 0.f}));
}

} // namespace eng
