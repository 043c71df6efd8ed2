/*
 * A box around the collider's center, one metre per edge by default; makeShape takes the object's
 * scale, so size_ stays unscaled.
 */
#pragma once

#include "engine/physics/collider.hpp"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; } // metres, full edge lengths
    void setSize(Vec3 metres);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

private:
    friend void registerPhysicsComponents(TypeRegistry& types);
    Vec3 size_{1.f};
};

} // namespace eng
