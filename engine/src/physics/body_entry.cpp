/*
 * Keeps one Bullet body in step with a Rigidbody and its object. The constructor prepares the body
 * outside the world, and setShape gives it its colliders and lets it join. Around each step
 * pushPlacement runs before and writeBack after. A kinematic body follows its object, while a
 * dynamic one drives it; the written position and rotation tell a move made by code from the
 * entry's own last write.
 */
#include "body_entry.hpp"

#include <cmath>

#include "bullet_math.hpp"
#include "engine/physics/rigidbody.hpp"

namespace eng::physics_detail {

namespace {
constexpr float kMinimumMass = 1e-4f; // kilograms; Bullet takes zero for immovable
constexpr float kSleepSpeed = 0.1f;   // metres per second
constexpr float kSleepSpin = 0.1f;    // radians per second

// Game code thinks of drag as v *= 1 / (1 + drag * dt) per step; Bullet keeps (1 - damping)^dt.
float bulletDamping(float drag, float dt) {
    if (drag <= 0.f || dt <= 0.f) return 0.f;
    // Drag 1 at a step of 0.02 s gives 1 - 1.02^-50, about 0.63; Bullet's (1 - 0.63)^0.02 is then
    // about 1 / 1.02 per step, as wanted.
    return 1.f - std::pow(1.f + drag * dt, -1.f / dt);
}
} // namespace

BodyEntry::BodyEntry(btDiscreteDynamicsWorld& world, BodyId id, Rigidbody& component, float stepSeconds)
    : Entry(Kind::Body), world_(world), component_(&component), object_(&component.gameObject()), stepSeconds_(stepSeconds) {
    body_ = id;
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &placeholder_);
    info.m_linearSleepingThreshold = kSleepSpeed;
    info.m_angularSleepingThreshold = kSleepSpin;
    rigid_ = std::make_unique<btRigidBody>(info);
    // Stored as an Entry pointer because a void pointer must be cast back to the type it came
    // from.
    rigid_->setUserPointer(static_cast<Entry*>(this));
    const Transform& t = component.transform();
    writtenPosition_ = t.position();
    writtenRotation_ = t.rotation();
    rigid_->setWorldTransform(toBt(writtenPosition_, writtenRotation_));
    // Bullet measures kinematic velocity from the interpolation placement; left at the origin, it
    // would show a huge first movement.
    rigid_->setInterpolationWorldTransform(rigid_->getWorldTransform());
    applySettings();
}

BodyEntry::~BodyEntry() { leave(); }

Rigidbody* BodyEntry::component() const { return component_.get(); }

void BodyEntry::join() {
    if (inWorld_) return;
    // The mask of -1 accepts every group, which leaves the choice of pairs to the world's overlap
    // filter.
    world_.addRigidBody(rigid_.get(), static_cast<int>(group_), -1);
    inWorld_ = true;
}

void BodyEntry::leave() {
    if (!inWorld_) return;
    world_.removeRigidBody(rigid_.get());
    inWorld_ = false;
}

void BodyEntry::setStepSeconds(float seconds) {
    if (seconds == stepSeconds_) return;
    stepSeconds_ = seconds;
    applySettings();
}

void BodyEntry::applySettings() {
    const Rigidbody* settings = component_.get();
    if (!settings) return;
    const bool wasKinematic = kinematic_;
    kinematic_ = settings->isKinematic();
    rigid_->setDamping(bulletDamping(settings->drag(), stepSeconds_), bulletDamping(settings->angularDrag(), stepSeconds_));
    rigid_->setAngularFactor(settings->freezeRotation() ? 0.f : 1.f);
    // A zero angular factor blocks new spin but does not remove spin the body already has.
    if (settings->freezeRotation()) rigid_->setAngularVelocity(btVector3(0, 0, 0));

    const bool falls = settings->useGravity() && !kinematic_;
    // Bullet gives a dynamic body the world's gravity when it is added unless this flag is set, so
    // a zero gravity alone would be lost at the next join.
    rigid_->setFlags(falls ? rigid_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rigid_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid_->setGravity(falls ? world_.getGravity() : btVector3(0, 0, 0));

    applyMass();
    if (kinematic_) {
        rigid_->setLinearVelocity(btVector3(0, 0, 0));
        rigid_->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Forced, because the plain setter cannot leave DISABLE_DEACTIVATION once a kinematic body
    // turns dynamic.
    rigid_->forceActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rigid_->activate(true);
    if (wasKinematic != kinematic_ && inWorld_) {
        // Pairs were filtered for the old kind of body.
        leave();
        join();
    }
}

void BodyEntry::applyMass() {
    const Rigidbody* settings = component_.get();
    if (kinematic_ || !settings) {
        rigid_->setMassProps(0.f, btVector3(0, 0, 0));
        rigid_->setCollisionFlags(rigid_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float mass = std::max(settings->mass(), kMinimumMass);
        btVector3 inertia(0, 0, 0);
        // The inertia depends on the shape as well as the mass, which is why setShape calls this
        // method again.
        rigid_->getCollisionShape()->calculateLocalInertia(mass, inertia);
        rigid_->setMassProps(mass, inertia);
        rigid_->setCollisionFlags(rigid_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    rigid_->updateInertiaTensor();
}

void BodyEntry::setShape(std::vector<BodyPart> parts) {
    // Leaves first, since the world's bounds and contact pairs still belong to the old shape.
    leave();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    colliders_.clear();
    for (auto& part : parts) {
        compound->addChildShape(part.placement, part.shape.get());
        // Kept in the order of the child shapes, so child index i of the compound belongs to
        // colliders_[i].
        colliders_.push_back(part.id);
        shapes.push_back(std::move(part.shape));
    }
    // The body must point to the new shape before the next line frees the old compound. The
    // compound does not own its children; childShapes_ does.
    rigid_->setCollisionShape(colliders_.empty() ? static_cast<btCollisionShape*>(&placeholder_) : compound.get());
    compound_ = std::move(compound);
    childShapes_ = std::move(shapes);
    applyMass();
    join();
}

void BodyEntry::pushPlacement() {
    // Saved now because the solver changes the velocity; contact_scan needs the speed before the
    // impact.
    velocityBeforeStep_ = toVec3(rigid_->getLinearVelocity());
    GameObject* o = object_.get();
    if (!o) return;
    const Vec3 position = o->transform().position();
    const Quat rotation = o->transform().rotation();
    if (kinematic_) {
        // Bullet derives the kinematic velocity from the last placement to this one.
        rigid_->setWorldTransform(toBt(position, rotation));
        return;
    }
    // Exact comparison works because writeBack stores what the transform returned. An unmoved body
    // is left alone and may sleep.
    if (position == writtenPosition_ && rotation == writtenRotation_) return;
    rigid_->setWorldTransform(toBt(position, rotation));
    rigid_->setInterpolationWorldTransform(rigid_->getWorldTransform());
    rigid_->activate(true);
    writtenPosition_ = position;
    writtenRotation_ = rotation;
}

void BodyEntry::writeBack() {
    GameObject* o = object_.get();
    if (kinematic_ || !o) return;
    const btTransform& placement = rigid_->getWorldTransform();
    Transform& t = o->transform();
    t.setPosition(toVec3(placement.getOrigin()));
    t.setRotation(toQuat(placement.getRotation()));
    // Read back what the transform holds, so only a later change by code counts as a move.
    writtenPosition_ = t.position();
    writtenRotation_ = t.rotation();
}

} // namespace eng::physics_detail
