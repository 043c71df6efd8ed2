#include "engine/kits/motorbike/motorbike_controller.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.hpp"
#include "engine/kits/vehicle_kit_hooks.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace eng {

namespace {
constexpr float kKmhPerMetreSecond = 3.6f;
constexpr float kStandstill = 0.5f;         // metres per second; slower counts as standing
constexpr float kTaperShare = 0.15f;        // last share of the top speed over which the throttle eases off
constexpr float kFullTurnSpeed = 4.f;       // metres per second from which steering turns fully
constexpr float kTurnLeftAtTopSpeed = 0.5f; // share of the turn rate left at top speed
constexpr float kGroundPitchResponse = 12.f; // per second
constexpr float kAirPitchResponse = 2.f;     // per second
constexpr float kAirPitchLimit = 25.f;       // degrees, nose following the path in the air
constexpr float kGlideResponse = 4.f;        // per second: how fast a glide down slows the sink

// Framerate-independent easing of `current` towards `target` at `rate` per second.
float ease(float current, float target, float rate, float dt) {
    return current + (target - current) * (1.f - std::exp(-rate * dt));
}

float moveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + std::copysign(maxStep, target - current);
}

float signedDegrees(float degrees) { return normalizeDegrees(degrees + 180.f) - 180.f; }

float headingOf(const Transform& t) {
    const Vec3 f = t.forward();
    if (f.x * f.x + f.z * f.z < 1e-8f) return 0.f; // pointing straight up or down
    return glm::degrees(std::atan2(f.x, f.z));
}

// The heading laid on the ground whose normal is `up`.
struct GroundFrame {
    Vec3 forward;
    Vec3 right;
};
GroundFrame groundFrame(float heading, Vec3 up) {
    const Vec3 level{std::sin(glm::radians(heading)), 0.f, std::cos(glm::radians(heading))};
    const Vec3 onGround = level - up * glm::dot(level, up);
    if (glm::dot(onGround, onGround) < 1e-6f) return {level, glm::cross(kUp, level)}; // a face, not ground
    const Vec3 forward = glm::normalize(onGround);
    return {forward, glm::cross(up, forward)};
}

Quat chassisRotation(float heading, float pitch) {
    return glm::angleAxis(glm::radians(heading), kUp) * glm::angleAxis(glm::radians(pitch), kRight);
}
} // namespace

float MotorbikeController::forwardSpeed() const {
    if (!body_) return 0.f;
    return glm::dot(body_->velocity(), transform().forward());
}

float MotorbikeController::speedKmh() const { return std::abs(forwardSpeed()) * kKmhPerMetreSecond; }

bool MotorbikeController::ridingControlsShown() const {
    auto* hooks = engine().service<VehicleKitHooks>();
    return !hooks || hooks->ridingControlsShown();
}

void MotorbikeController::awake() { body_ = gameObject().getComponent<Rigidbody>(); }

void MotorbikeController::onEnable() {
    // Carry on from wherever the bike was left (e.g. banked in flight) and ease back upright.
    const Vec3 euler = transform().eulerAngles();
    heading_ = headingOf(transform());
    pitch_ = signedDegrees(euler.x);
    lean_ = -signedDegrees(euler.z);
    steer_ = 0.f;
    grounded_ = false; // not known before the wheels are probed
    glide_ = true;     // until the wheels are down; the first step on the ground ends it
}

MotorbikeController::WheelContact MotorbikeController::probe(Vec3 mount, Quat chassis) const {
    PhysicsWorld* world = PhysicsWorld::of(engine());
    if (!world) return {};
    QueryFilter filter;
    filter.ignoreHierarchy = &gameObject();
    const float reach = suspensionLength + wheelRadius;
    const auto hit = world->raycast(transform().position() + chassis * mount, chassis * -kUp, reach, filter);
    if (!hit) return {};
    return {true, reach - hit->distance, hit->normal};
}

float MotorbikeController::drive(float forward, float dt) const {
    const float top = std::max(topSpeed, 1.f) / kKmhPerMetreSecond;
    const float back = std::max(reverseTopSpeed, 0.f) / kKmhPerMetreSecond;
    if (reverseThrottle > 0.f && forward > kStandstill)
        return std::max(0.f, forward - brakeDeceleration * reverseThrottle * dt);
    if (forwardThrottle > 0.f) {
        if (forward < -kStandstill) return std::min(0.f, forward + brakeDeceleration * forwardThrottle * dt);
        const float limit = top * forwardThrottle;
        if (forward > limit) return std::max(limit, forward - coastDeceleration * dt);
        const float taper = std::clamp((limit - forward) / (kTaperShare * top), 0.f, 1.f);
        return std::min(limit, forward + acceleration * taper * dt);
    }
    if (reverseThrottle > 0.f) {
        const float limit = back * reverseThrottle;
        if (-forward > limit) return std::min(-limit, forward + coastDeceleration * dt);
        const float taper = std::clamp((limit + forward) / std::max(kTaperShare * back, 1e-3f), 0.f, 1.f);
        return std::max(-limit, forward - reverseAcceleration * taper * dt);
    }
    return moveTowards(forward, 0.f, coastDeceleration * dt);
}

void MotorbikeController::fixedUpdate() {
    if (!body_) body_ = gameObject().getComponent<Rigidbody>();
    if (!require(body_, "Rigidbody")) return;
    const float dt = engine().time().deltaTime();
    if (dt <= 0.f) return;

    if (readPlayerInput && ridingControlsShown()) {
        const Input& input = engine().input();
        forwardThrottle = input.value("throttle");
        reverseThrottle = input.value("reverse");
        steerInput = input.value("right") - input.value("left");
    }
    forwardThrottle = std::clamp(forwardThrottle, 0.f, 1.f);
    reverseThrottle = std::clamp(reverseThrottle, 0.f, 1.f);
    steerInput = std::clamp(steerInput, -1.f, 1.f);

    heading_ = headingOf(transform()); // game code may have turned the bike since the last step
    const Quat chassis = chassisRotation(heading_, pitch_);
    const WheelContact front = probe(frontWheel, chassis);
    const WheelContact rear = probe(rearWheel, chassis);
    grounded_ = front.touching || rear.touching;
    if (grounded_) glide_ = false;
    Vec3 ground = kUp; // the normal under the wheels
    if (grounded_) {
        ground = Vec3{0.f};
        for (const WheelContact* wheel : {&front, &rear})
            if (wheel->touching) ground += wheel->normal;
        ground = glm::normalize(ground);
    }

    const Vec3 velocity = body_->velocity();
    const GroundFrame was = groundFrame(heading_, ground);
    const float alongForward = glm::dot(velocity, was.forward);
    const float alongRight = glm::dot(velocity, was.right);
    const float alongUp = glm::dot(velocity, ground);
    const float top = std::max(topSpeed, 1.f) / kKmhPerMetreSecond;
    const float speedShare = std::clamp(std::abs(alongForward) / top, 0.f, 1.f);

    // Each wheel carries half the bike on its spring, whatever the bike weighs.
    const float omega = 2.f * glm::pi<float>() * std::max(suspensionFrequency, 0.1f);
    float support = 0.f;
    for (const WheelContact* wheel : {&front, &rear})
        if (wheel->touching)
            support += std::max(0.f, 0.5f * (omega * omega * wheel->compression -
                                             2.f * suspensionDamping * omega * alongUp));
    if (support > 0.f) body_->addForce(ground * support, ForceMode::Acceleration);

    steer_ = ease(steer_, steerInput, leanResponse, dt);
    float leanTarget = 0.f;
    if (grounded_) {
        const float pickUp = std::clamp(std::abs(alongForward) / kFullTurnSpeed, 0.f, 1.f);
        const float highSpeed = 1.f - (1.f - kTurnLeftAtTopSpeed) * speedShare;
        const float direction = alongForward < 0.f ? -1.f : 1.f; // backing up turns the other way
        heading_ += handling * steer_ * pickUp * highSpeed * direction * dt;
        leanTarget = maxLeanAngle * steer_ * speedShare;
        const Vec3 level{std::sin(glm::radians(heading_)), 0.f, std::cos(glm::radians(heading_))};
        pitch_ = ease(pitch_, glm::degrees(std::atan2(glm::dot(ground, level), ground.y)), kGroundPitchResponse, dt);

        // The velocity follows the ground and turns with the bike; sideways sliding dies out.
        const GroundFrame now = groundFrame(heading_, ground);
        Vec3 along = now.forward * drive(alongForward, dt) + now.right * (alongRight * std::exp(-lateralGrip * dt));
        along *= 1.f + body_->drag() * dt; // the body's drag takes this off again in the step
        body_->addForce(along + ground * alongUp - velocity, ForceMode::VelocityChange);
    } else {
        if (glide_ && velocity.y < -safeDropSpeed) {
            // Ease the sink rate to the safe one, taking out what gravity adds in the step.
            Vec3 gravity{0.f};
            if (auto* world = PhysicsWorld::of(engine()); world && body_->useGravity()) gravity = world->gravity();
            const float wanted = ease(velocity.y, -std::max(safeDropSpeed, 0.f), kGlideResponse, dt);
            body_->addForce(Vec3{0.f, wanted - velocity.y - gravity.y * dt, 0.f}, ForceMode::VelocityChange);
        }
        const float across = std::max(std::hypot(velocity.x, velocity.z), 1.f);
        const float path = std::clamp(glm::degrees(std::atan2(-velocity.y, across)), -kAirPitchLimit, kAirPitchLimit);
        pitch_ = ease(pitch_, path, kAirPitchResponse, dt);
    }
    lean_ = ease(lean_, leanTarget, leanResponse, dt);

    body_->setAngularVelocity(Vec3{0.f}); // in case the body's settings let contacts spin it
    body_->moveRotation(fromEulerDegrees({pitch_, heading_, -lean_}));
    updateEngineSound(alongForward);
}

void MotorbikeController::updateEngineSound(float forward) {
    if (engine().time().timeScale() == 0.f) return;
    const float share = std::clamp(std::abs(forward) * kKmhPerMetreSecond / std::max(topSpeed, 1.f), 0.f, 1.f);
    const float pitch = idlePitch + (maxPitch - idlePitch) * share;
    const float volume = idleVolume + (maxVolume - idleVolume) * share;
    AudioSource* rev = revSound.get();
    // An equal-power fade, so the engine keeps its loudness through the change of sound.
    const float fade = share * std::numbers::pi_v<float> / 2.f;
    if (engineSound) {
        engineSound->pitch = pitch;
        engineSound->volume = rev ? volume * std::cos(fade) : volume;
    }
    if (rev) {
        rev->pitch = pitch;
        rev->volume = volume * std::sin(fade);
    }
}

} // namespace eng
