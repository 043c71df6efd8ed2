/*
 * Builds a Bullet box from the size and scale; setSize reports each change through shapeChanged.
 */
#include "engine/physics/box_collider.hpp"

#include "bullet_math.hpp"

namespace eng {

void BoxCollider::setSize(Vec3 metres) {
    size_ = metres;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
    // Bullet takes half extents: 2 m at scale 3 gives 3.
    const Vec3 half = glm::abs(size_) * scale * 0.5f;
    if (half.x <= 0.f || half.y <= 0.f || half.z <= 0.f) return nullptr;
    return std::make_unique<btBoxShape>(physics_detail::toBt(half));
}

} // namespace eng
