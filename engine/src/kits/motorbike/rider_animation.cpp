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
    if (!crashed) pose(flying ? 1.f : std::clamp(speed / top, 0.f, 1.f), speed, dt);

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

void RiderAnimation::pose(float speedShare, float speedKmh, float dt) {
    GameObject* parts[kParts] = {torso.get(), head.get(), armLeft.get(), armRight.get(), legLeft.get(), legRight.get()};
    if (!parts[0]) return;
    if (!restKnown_) {
        for (int i = 0; i < kParts; ++i)
            if (parts[i]) rest_[i] = {parts[i]->transform().localRotation(), parts[i]->transform().localPosition()};
        restKnown_ = true;
    }
    const auto* bike = gameObject().getComponent<MotorbikeController>();
    const float steer = bike && !flying ? std::clamp(bike->steerInput, -1.f, 1.f) : 0.f;
    const bool stopped = !flying && bike && bike->grounded() && speedKmh < footDownSpeed;
    const float ease = std::min(1.f, dt * 5.f);
    tuck_ += (tuckAngle * speedShare - tuck_) * ease;
    lean_ += (turnLean * steer - lean_) * ease;
    trail_ += ((flying ? flightTrail : 0.f) - trail_) * ease;
    footDown_ += ((stopped ? 1.f : 0.f) - footDown_) * ease;
    // Folding and leaning turn the upper body about the seat, where the rider's origin is.
    const Quat body = pitchTurn(tuck_) * rollTurn(-lean_);
    const Quat ahead = pitchTurn(-tuck_ * 0.8f); // the head keeps the eyes on the road
    const Quat reach = pitchTurn(-tuck_ * 0.5f); // the arms keep the hands near the bars
    // The knee on the inside of the turn opens out; the left leg reaches down and out to the
    // ground at a stop.
    const Quat legLeftTurn = pitchTurn(trail_ + 35.f * footDown_) * rollTurn(std::max(-lean_, 0.f) * 1.5f - 12.f * footDown_);
    const Quat legRightTurn = pitchTurn(trail_) * rollTurn(std::min(-lean_, 0.f) * 1.5f);
    const Quat turns[kParts] = {body, body * ahead, body * reach, body * reach, legLeftTurn, legRightTurn};
    for (int i = 0; i < kParts; ++i) {
        if (!parts[i]) continue;
        if (i > 0 && i < 4) parts[i]->transform().setLocalPosition(body * rest_[i].position);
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
