#include "engine/kits/flight/flight_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/kits/vehicle_kit_hooks.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace eng {

namespace {

constexpr float kAttitudeResponse = 3.f; // per second: how fast the bike levels out and banks

Quat yawRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

float headingOf(const Transform& t) {
    const Vec3 f = t.forward();
    if (f.x * f.x + f.z * f.z > 1e-6f) return normalizeDegrees(glm::degrees(std::atan2(f.x, f.z)));
    const Vec3 r = t.right(); // nose straight up or down: the wings still tell the heading
    return normalizeDegrees(glm::degrees(std::atan2(-r.z, r.x)));
}

// The share of a gap that easing at `rate` per second closes in `seconds`.
float easing(float rate, float seconds) { return 1.f - std::exp(-std::max(rate, 0.f) * seconds); }

} // namespace

float FlightController::commandedForwardSpeed() const { return cruiseSpeed * (boost ? boostMultiplier : 1.f); }

float FlightController::commandedVerticalSpeed() const {
    const float limit = std::max(maxVerticalSpeed, 0.f);
    const float asked = std::clamp((engineForce - kHoverEngineForce) * climbRate, -limit, limit);
    return climbingOut_ ? std::max(asked, limit) : asked;
}

void FlightController::onEnable() {
    engineStarted = true;
    engineForce = kHoverEngineForce;
    if (auto* hooks = engine().service<VehicleKitHooks>()) controlPanel = hooks->flightControlPanel();
    landing = true;
    landingDelay = kLandingDelay;
    climbingOut_ = transform().position().y < takeOffHeight;

    heading_ = headingOf(transform());
    // Whatever lean the ride left is eased out from here.
    attitude_ = glm::normalize(glm::inverse(yawRotation(heading_)) * transform().rotation());
}

void FlightController::fixedUpdate() {
    if (!body_) body_ = gameObject().getComponent<Rigidbody>();
    Rigidbody* body = body_.get();
    if (!body) {
        reportMissing("Rigidbody");
        return;
    }
    const float dt = engine().time().deltaTime(); // the fixed step
    if (dt <= 0.f) return;

    const Input& input = engine().input();
    const float steer = input.value("right") - input.value("left");
    heading_ = normalizeDegrees(heading_ + steer * turnRate * dt);
    // A right turn rolls the right wing down, i.e. a negative roll about the forward axis.
    const Quat bank = glm::angleAxis(glm::radians(-steer * bankAngle), kForward);
    attitude_ = glm::normalize(glm::slerp(attitude_, bank, easing(kAttitudeResponse, dt)));
    body->moveRotation(yawRotation(heading_) * attitude_);

    if (!engineStarted) return;
    if (climbingOut_ && (engineForce < kHoverEngineForce || transform().position().y >= takeOffHeight)) climbingOut_ = false;
    const Vec3 ahead = yawRotation(heading_) * kForward;
    const Vec3 wanted = ahead * commandedForwardSpeed() + kUp * commandedVerticalSpeed();
    const Vec3 velocity = body->velocity();
    const Vec3 next = velocity + (wanted - velocity) * easing(response, dt);

    // A physics step first damps the velocity by 1 / (1 + drag * dt), then adds the step's
    // acceleration, gravity included; the engine supplies the rest of the acceleration that
    // lands on `next`, whatever the mass and drag.
    Vec3 gravity{0.f};
    if (auto* world = PhysicsWorld::of(engine()); world && body->useGravity()) gravity = world->gravity();
    const Vec3 acceleration = (next - velocity / (1.f + body->drag() * dt)) / dt - gravity;
    body->addForce(acceleration, ForceMode::Acceleration);
}

void FlightController::update() {
    landingDelay -= engine().time().deltaTime();
    if (transform().position().y < kLandingHeight && landing && landingDelay < 0.f) {
        landing = false; // before the call: the landing may enable this controller again
        if (auto* hooks = engine().service<VehicleKitHooks>()) hooks->flightLanded(gameObject());
    }
}

} // namespace eng
