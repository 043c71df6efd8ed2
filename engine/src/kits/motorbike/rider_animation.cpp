#include "engine/kits/motorbike/rider_animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/kits/motorbike/motorbike_controller.hpp"
#include "engine/kits/vehicle_kit_hooks.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace eng {

namespace {
constexpr float kKmhPerMetreSecond = 3.6f;
constexpr float kFallbackTopSpeed = 100.f; // km/h, for a vehicle without a MotorbikeController
// A face whose normal points up more than this is ground one rides up (a ramp), not a wall:
// faces rising steeper than 60 degrees count as obstacles.
constexpr float kRideableNormalUp = 0.5f;
constexpr float kRiderLyingHeight = 0.25f; // metres above the ground, a body's thickness
constexpr float kGroundSearch = 3.f;       // metres below the rider to look for ground
} // namespace

float RiderAnimation::speedKmh() const {
    const auto* body = gameObject().getComponent<Rigidbody>();
    return body ? glm::length(body->velocity()) * kKmhPerMetreSecond : 0.f;
}

void RiderAnimation::LandingSwitch() { crashSuspension = std::max(landingGrace, 0.f); }

void RiderAnimation::update() {
    const float dt = engine().time().deltaTime();
    const float speed = speedKmh();

    const auto* bike = gameObject().getComponent<MotorbikeController>();
    const float top = bike ? std::max(bike->topSpeed, 1.f) : kFallbackTopSpeed;
    if (require(animator, "animator")) animator->setFloat("speed", flying ? kFlyingSpeed : speed / top);
    if (!crashed) pose(flying ? 1.f : std::clamp(speed / top, 0.f, 1.f), dt);

    if (crashSuspension > 0.f) {
        crashSuspension -= dt;
        if (crashSuspension <= 0.f) {
            crashSuspension = 0.f;
            log().info("crush is On Now ");
        }
        return;
    }
    if (dt <= 0.f || crashed || speed <= crashSpeed) return;
    if (obstacleAhead()) crash();
}

void RiderAnimation::pose(float speedShare, float dt) {
    GameObject* parts[4] = {torso.get(), head.get(), armLeft.get(), armRight.get()};
    if (!parts[0]) return;
    if (!restKnown_) {
        for (int i = 0; i < 4; ++i)
            if (parts[i]) rest_[i] = {parts[i]->transform().localRotation(), parts[i]->transform().localPosition()};
        restKnown_ = true;
    }
    const auto* bike = gameObject().getComponent<MotorbikeController>();
    const float steer = bike && !flying ? std::clamp(bike->steerInput, -1.f, 1.f) : 0.f;
    const float ease = std::min(1.f, dt * 5.f);
    tuck_ += (tuckAngle * speedShare - tuck_) * ease;
    lean_ += (turnLean * steer - lean_) * ease;
    // Folding and leaning turn the upper body about the seat, where the rider's origin is.
    const Quat body = pitchTurn(tuck_) * rollTurn(-lean_);
    const Quat ahead = pitchTurn(-tuck_ * 0.8f); // the head keeps the eyes on the road
    const Quat reach = pitchTurn(-tuck_ * 0.5f); // the arms keep the hands near the bars
    const Quat turns[4] = {body, body * ahead, body * reach, body * reach};
    for (int i = 0; i < 4; ++i) {
        if (!parts[i]) continue;
        if (i > 0) parts[i]->transform().setLocalPosition(body * rest_[i].position);
        parts[i]->transform().setLocalRotation(turns[i] * rest_[i].rotation);
    }
}

bool RiderAnimation::obstacleAhead() const {
    PhysicsWorld* world = PhysicsWorld::of(engine());
    if (!world) return false;
    const Transform& t = transform();
    QueryFilter& filter = probeFilter_;
    filter.ignoreHierarchy = &gameObject();
    if (filter.ignoreLayers != passThroughLayers) filter.ignoreLayers = passThroughLayers;
    const float reach = probeReach + speedKmh() / kKmhPerMetreSecond * probeLookAhead;
    const auto hit = world->sphereCast(t.position() + t.up() * probeHeight, probeRadius, t.forward(), reach, filter);
    return hit && hit->normal.y < kRideableNormalUp;
}

void RiderAnimation::crash() {
    throwRider();
    if (auto* bike = gameObject().getComponent<MotorbikeController>()) {
        // Nobody is on the controls any more.
        bike->readPlayerInput = false;
        bike->forwardThrottle = bike->reverseThrottle = bike->steerInput = 0.f;
    }
    if (crashSound) crashSound->play();
    crashed = true;
    if (auto* hooks = engine().service<VehicleKitHooks>()) hooks->riderCrashed(gameObject());
}

void RiderAnimation::throwRider() {
    if (!require(rider, "rider")) return;
    GameObject& fallen = *rider;
    if (!fallen.isDescendantOf(gameObject())) return;
    const Vec3 velocity = [&] {
        const auto* body = gameObject().getComponent<Rigidbody>();
        return body ? body->velocity() : Vec3{0.f};
    }();
    fallen.setParent(nullptr); // keeps its place in the world

    if (auto* body = fallen.getComponent<Rigidbody>()) {
        // A ragdoll stand-in: it flies on with the speed the bike had and tumbles down.
        body->setEnabled(true);
        body->setKinematic(false);
        body->setUseGravity(true);
        body->setVelocity(velocity + kUp * 2.f);
        return;
    }
    // Otherwise the rider is laid down on the ground under him, on his back along the bike.
    const Transform& bikePlace = transform();
    Vec3 at = fallen.transform().position();
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) {
        QueryFilter filter;
        filter.ignoreHierarchy = &gameObject();
        if (const auto ground = world->raycast(at, -kUp, kGroundSearch, filter)) at.y = ground->point.y;
        else at.y = bikePlace.position().y;
    }
    fallen.transform().setPosition(at + kUp * kRiderLyingHeight);
    const float heading = glm::degrees(std::atan2(bikePlace.forward().x, bikePlace.forward().z));
    fallen.transform().setRotation(fromEulerDegrees({-90.f, heading, 0.f}));
}

} // namespace eng
