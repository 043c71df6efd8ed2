/*
 * Builds a Bullet capsule along one of three axes from radius, height and the object's scale. The
 * setters store a value and report it through shapeChanged.
 */
#include "engine/physics/capsule_collider.hpp"

#include <algorithm>

#include "bullet_math.hpp"

namespace eng {

void CapsuleCollider::setRadius(float metres) {
    radius_ = metres;
    shapeChanged();
}

void CapsuleCollider::setHeight(float metres) {
    height_ = metres;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = axis;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) const {
    const int axis = std::clamp(direction_, 0, 2);
    // The cross-section must stay round, so the larger of the two sideways scales counts.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::abs(radius_) * across;
    if (radius <= 0.f) return nullptr;
    // Bullet measures the straight part between the cap centres.
    const float straight = std::max(0.f, std::abs(height_) * scale[axis] - 2.f * radius);
    switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default: return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

} // namespace eng
