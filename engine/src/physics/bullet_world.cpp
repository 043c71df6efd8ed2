#include "bullet_world.hpp"

#include "owned_shapes.hpp"

namespace eng::physics_detail {

void StepWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT) continue; // not a body
        if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
}

BulletWorld::BulletWorld() {
    world_.setGravity(btVector3(0.f, -9.81f, 0.f));
    world_.getPairCache()->setOverlapFilterCallback(&pairFilter_);
    // Static geometry and triggers refresh their bounds when they move.
    world_.setForceUpdateAllAabbs(false);
    installEdgeSmoothing();
}

} // namespace eng::physics_detail
