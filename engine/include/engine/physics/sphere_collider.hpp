/*
 * A ball-shaped collider, half a metre in radius until set.
 */
#pragma once

#include "engine/physics/collider.hpp"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; } // metres
    void setRadius(float metres);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    // With an offset center, turning the object swings the ball around its origin.
    bool turnsInPlace() const override { return center() == Vec3{0.f}; }

private:
    friend void registerPhysicsComponents(TypeRegistry& types);
    float radius_ = 0.5f;
};

} // namespace eng
