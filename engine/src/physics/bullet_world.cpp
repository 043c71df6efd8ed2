#include "bullet_world.hpp"

#include "owned_shapes.hpp"

namespace eng::physics_detail {

BulletWorld::BulletWorld() {
    world_.setGravity(btVector3(0.f, -9.81f, 0.f));
    world_.getPairCache()->setOverlapFilterCallback(&pairFilter_);
    // Static geometry and triggers refresh their bounds when they move.
    world_.setForceUpdateAllAabbs(false);
    installEdgeSmoothing();
}

} // namespace eng::physics_detail
