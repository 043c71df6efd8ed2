#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "entry.hpp"

namespace eng {
class Rigidbody;
}

namespace eng::physics_detail {

// One collider of a body's compound, placed relative to the body's object.
struct BodyPart {
    ColliderId id = 0;
    std::unique_ptr<btCollisionShape> shape;
    btTransform placement;
};

// The Bullet body of a Rigidbody. It enters the Bullet world once it has been given its
// shape and leaves it when destroyed.
class BodyEntry final : public Entry {
public:
    BodyEntry(btDiscreteDynamicsWorld& world, BodyId id, Rigidbody& component, float stepSeconds);
    ~BodyEntry() override;

    btCollisionObject& object() override { return *rigid_; }
    btRigidBody& rigid() { return *rigid_; }
    const btRigidBody& rigid() const { return *rigid_; }
    bool dynamic() const override { return !kinematic_; }
    Vec3 velocityBeforeStep() const override { return velocityBeforeStep_; }
    Rigidbody* component() const;
    bool placed() const { return inWorld_; } // has been given its shape
    GameObject* gameObject() const { return object_.get(); }

    // Reads mass, damping, rotation lock, kinematic and gravity from the component.
    void applySettings();
    // Damping is given per second; Bullet wants it for the step length.
    void setStepSeconds(float seconds);
    // Replaces the compound; velocities and the id stay.
    void setShape(std::vector<BodyPart> parts);

    // Before a step: a kinematic body goes where its object is; a dynamic one only when code
    // moved the object since the last write-back.
    void pushPlacement();
    // After a step: a dynamic body's placement goes to its object.
    void writeBack();

private:
    void join();
    void leave();
    void applyMass();

    btDiscreteDynamicsWorld& world_;
    ComponentRef<Rigidbody> component_;
    ObjectRef object_;
    float stepSeconds_;
    bool kinematic_ = false;
    bool inWorld_ = false;
    Vec3 writtenPosition_{0.f};
    Quat writtenRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 velocityBeforeStep_{0.f};
    btSphereShape placeholder_{0.5f}; // the shape of a body without colliders; it touches nothing
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
    std::unique_ptr<btRigidBody> rigid_;
};

} // namespace eng::physics_detail
