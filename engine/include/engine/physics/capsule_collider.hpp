#pragma once

#include "engine/physics/collider.hpp"

namespace eng {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; } // metres
    void setRadius(float metres);
    float height() const { return height_; } // metres, end to end including both caps
    void setHeight(float metres);
    int direction() const { return direction_; } // the long axis: 0 = X, 1 = Y, 2 = Z
    void setDirection(int axis);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

private:
    friend void registerPhysicsComponents(TypeRegistry& types);
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

} // namespace eng
