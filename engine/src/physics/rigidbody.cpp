/*
 * Keeps a body's settings and motion in the component and passes them to a Bullet body while one
 * exists. The weak entry_ decides which side counts: while it locks, velocities are read from
 * Bullet, otherwise from the stored fields. Setters store first and push second, so a value set
 * outside a world is not lost. joinWorld() carries the motion into a new entry and leaveWorld()
 * copies it back before letting go.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>

#include "body_entry.hpp"
#include "bullet_math.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"

namespace eng {

using physics_detail::toBt;
using physics_detail::toVec3;

namespace {
// Indexed by the enum's value in both read() and write(), so the order here has to match the
// enumerators.
constexpr const char* kInterpolationNames[] = {"None", "Interpolate", "Extrapolate"};
}

void FieldCodec<RigidbodyInterpolation>::read(const nlohmann::json& j, RigidbodyInterpolation& v, ReadContext&) {
    // Numbers 0 to 2 are taken as the enum value; 3 or -1 skips this branch, is no string either,
    // and ends in throwExpected().
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 2) {
        v = static_cast<RigidbodyInterpolation>(j.get<int>());
        return;
    }
    if (j.is_string())
        for (int i = 0; i < 3; ++i)
            if (j.get<std::string>() == kInterpolationNames[i]) {
                v = static_cast<RigidbodyInterpolation>(i);
                return;
            }
    throwExpected("\"None\", \"Interpolate\" or \"Extrapolate\"", j);
}

nlohmann::json FieldCodec<RigidbodyInterpolation>::write(RigidbodyInterpolation v) {
    return kInterpolationNames[static_cast<int>(v)];
}

// ---- settings --------------------------------------------------------------------------

void Rigidbody::settingsChanged() {
    // With no live entry nothing is pushed and the new values simply stay in the fields.
    if (auto entry = entry_.lock()) entry->applySettings();
}

void Rigidbody::setMass(float kilograms) {
    mass_ = kilograms;
    settingsChanged();
}

void Rigidbody::setDrag(float perSecond) {
    drag_ = perSecond;
    settingsChanged();
}

void Rigidbody::setAngularDrag(float perSecond) {
    angularDrag_ = perSecond;
    settingsChanged();
}

// Stored without settingsChanged(), so unlike the other setters this does not make the entry apply
// its settings again.
void Rigidbody::setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

void Rigidbody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    settingsChanged();
}

void Rigidbody::setKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    settingsChanged();
}

BodySettings Rigidbody::settings() const { return {mass_, drag_, angularDrag_, interpolation_, freezeRotation_}; }

// All five fields are assigned before the single settingsChanged(), so the entry never sees a
// half-updated set. The kinematic and gravity flags are not part of BodySettings and keep their
// values.
void Rigidbody::setSettings(const BodySettings& settings) {
    mass_ = settings.mass;
    drag_ = settings.drag;
    angularDrag_ = settings.angularDrag;
    interpolation_ = settings.interpolation;
    freezeRotation_ = settings.freezeRotation;
    settingsChanged();
}

// ---- motion ----------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
    // The simulation changes the velocity without touching velocity_, so the field is only a
    // fallback for a body outside a world.
    if (auto entry = entry_.lock()) return toVec3(entry->rigid().getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(Vec3 metresPerSecond) {
    // Stored for a kinematic body too, but not pushed; while it has an entry, velocity() goes on
    // returning Bullet's value.
    velocity_ = metresPerSecond;
    if (auto entry = entry_.lock(); entry && !isKinematic_) {
        entry->rigid().setLinearVelocity(toBt(metresPerSecond));
        // Bullet does not integrate a sleeping body, so without this the new velocity would have
        // no effect until something else woke it.
        entry->rigid().activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (auto entry = entry_.lock()) return toVec3(entry->rigid().getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 radiansPerSecond) {
    // With rotation frozen, zero is both stored and pushed, whatever was asked for.
    angularVelocity_ = freezeRotation_ ? Vec3{0.f} : radiansPerSecond;
    if (auto entry = entry_.lock(); entry && !isKinematic_) {
        entry->rigid().setAngularVelocity(toBt(angularVelocity_));
        entry->rigid().activate(true);
    }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    auto entry = entry_.lock();
    if (isKinematic_) return;
    // An impulse of 10 on a mass of 2 adds 5 to velocity_. Force and Acceleration depend on the
    // length of a step and are dropped. The floor under the mass keeps a mass of 0 from dividing
    // by zero.
    if (!entry) {
        // Outside a world only the changes that act at once can be kept.
        if (mode == ForceMode::Impulse) velocity_ += force / std::max(mass_, 1e-4f);
        if (mode == ForceMode::VelocityChange) velocity_ += force;
        return;
    }
    btRigidBody& rigid = entry->rigid();
    switch (mode) {
    case ForceMode::Force: rigid.applyCentralForce(toBt(force)); break;
    // Bullet multiplies a force by the inverse mass, so dividing by it first cancels the mass: for
    // mass 4, an acceleration of 3 becomes 3 / 0.25 = 12, and 12 * 0.25 is 3 again.
    case ForceMode::Acceleration: rigid.applyCentralForce(toBt(force) / rigid.getInvMass()); break;
    case ForceMode::Impulse: rigid.applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: rigid.setLinearVelocity(rigid.getLinearVelocity() + toBt(force)); break;
    }
    rigid.activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    auto entry = entry_.lock();
    // Unlike addForce(), nothing is kept for a body outside a world, whatever the mode.
    if (isKinematic_ || freezeRotation_ || !entry) return;
    btRigidBody& rigid = entry->rigid();
    // Acceleration and velocity changes ignore the inertia, so they go through it first.
    auto throughInertia = [&](const btVector3& v) {
        // The inertia is diagonal only along the body's own axes. The transpose of a rotation is
        // its inverse, so it turns the vector into those axes, and the basis turns the result
        // back.
        const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
        const btVector3 inverse = rigid.getInvInertiaDiagLocal();
        btVector3 local = basis.transpose() * v;
        // An inverse inertia of 0.5 turns 3 into a torque of 6, which Bullet scales back to 3. An
        // axis with inverse inertia 0 cannot turn and gets 0 instead of a division by zero.
        for (int axis = 0; axis < 3; ++axis) local[axis] = inverse[axis] > 0.f ? local[axis] / inverse[axis] : 0.f;
        return basis * local;
    };
    switch (mode) {
    case ForceMode::Force: rigid.applyTorque(toBt(torque)); break;
    case ForceMode::Acceleration: rigid.applyTorque(throughInertia(toBt(torque))); break;
    case ForceMode::Impulse: rigid.applyTorqueImpulse(toBt(torque)); break;
    case ForceMode::VelocityChange: rigid.setAngularVelocity(rigid.getAngularVelocity() + toBt(torque)); break;
    }
    rigid.activate(true);
}

// Moves the object's transform; no Bullet call is made here.
void Rigidbody::movePosition(Vec3 position) { transform().setPosition(position); }

void Rigidbody::moveRotation(Quat rotation) { transform().setRotation(rotation); }

void Rigidbody::sleep() {
    if (auto entry = entry_.lock(); entry && !isKinematic_) {
        // Both velocities are cleared so that a later wakeUp() does not resume the old motion.
        entry->rigid().setLinearVelocity(btVector3(0, 0, 0));
        entry->rigid().setAngularVelocity(btVector3(0, 0, 0));
        entry->rigid().setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::wakeUp() {
    if (auto entry = entry_.lock()) entry->rigid().activate(true);
}

bool Rigidbody::isSleeping() const {
    auto entry = entry_.lock();
    return entry && entry->rigid().getActivationState() == ISLAND_SLEEPING;
}

// ---- world membership ------------------------------------------------------------------

void Rigidbody::onEnable() {
    // The expired() check keeps a body that a world has already taken in from joining twice.
    if (auto* world = PhysicsWorld::of(engine()); world && entry_.expired()) joinWorld(*world);
}

// Also used by a world that is installed while the body is already active; it takes the
// motion over from the world before, if any.
void Rigidbody::joinWorld(PhysicsWorld& world) {
    // Has to be read before entry_ is replaced: from then on velocity() would report the new
    // Bullet body.
    const Vec3 linear = velocity();
    const Vec3 angular = angularVelocity();
    auto entry = world.addBody(*this);
    entry_ = entry;
    if (!isKinematic_) {
        entry->rigid().setLinearVelocity(toBt(linear));
        entry->rigid().setAngularVelocity(toBt(angular));
    }
}

void Rigidbody::onDisable() { leaveWorld(); }

void Rigidbody::onDestroy() { leaveWorld(); }

void Rigidbody::leaveWorld() {
    // Makes a second call harmless, such as onDestroy() after onDisable(), and keeps the
    // velocities stored by the first.
    if (entry_.expired()) return;
    // velocity() and angularVelocity() read through entry_, so they are copied before the reset.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    entry_.reset();
    if (auto* world = PhysicsWorld::of(engine())) world->removeBody(*this);
}

} // namespace eng
