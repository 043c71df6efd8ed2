#pragma once

#include <memory>

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"

class btCollisionShape;

namespace eng {

class Rigidbody;
class TypeRegistry;
void registerPhysicsComponents(TypeRegistry& types);

// A shape of its object in the physics world: part of the nearest body above it, or static
// when there is none. A trigger reports overlaps instead of colliding. Disabling the
// component takes the shape out of the simulation.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    Vec3 center() const { return center_; } // local metres
    void setCenter(Vec3 local);

    // The body this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;

    // The shape in object space, with the object's world scale applied; nullptr when the
    // settings describe no shape. Used by the physics world.
    virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
    // Where that shape's origin lies from `center`, in object axes and scaled metres.
    virtual Vec3 shapeOrigin(Vec3 /*scale*/) const { return Vec3{0.f}; }
    // Triangle meshes and terrains never become part of a moving body.
    virtual bool staticOnly() const { return false; }
    // Whether the shape stays where it is, bounds and all, whatever way its object turns.
    virtual bool turnsInPlace() const { return false; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // For subclasses whose setters change the shape.
    void shapeChanged();

private:
    friend void registerPhysicsComponents(TypeRegistry& types);
    bool isTrigger_ = false;
    Vec3 center_{0.f};
};

} // namespace eng
