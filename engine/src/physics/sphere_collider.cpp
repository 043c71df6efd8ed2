/*
 * Makes a Bullet sphere that stays round under uneven scale: radius 0.5 at scale (1, 3, 2) becomes
 * 1.5.
 */
#include "engine/physics/sphere_collider.hpp"

#include <algorithm>

#include "bullet_math.hpp"

namespace eng {

void SphereCollider::setRadius(float metres) {
    radius_ = metres;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
    const float radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
    if (radius <= 0.f) return nullptr;
    return std::make_unique<btSphereShape>(radius);
}

} // namespace eng
