#include "bullet_world.hpp"

#include <algorithm>

#include "owned_shapes.hpp"

namespace eng::physics_detail {

void SteppingWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    bodies_.push_back(body);
}

void SteppingWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    bodies_.push_back(body);
}

void SteppingWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    std::erase(bodies_, body);
}

const std::vector<btRigidBody*>& SteppingWorld::bodiesInWorldOrder() {
    // Removals swap the last object into the gap, so the world's order drifts from ours.
    std::sort(bodies_.begin(), bodies_.end(),
              [](const btRigidBody* a, const btRigidBody* b) { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
    return bodies_;
}

void SteppingWorld::updateAabbs() {
    for (btRigidBody* body : bodiesInWorldOrder())
        if (body->isActive()) updateSingleAabb(body);
}

void SteppingWorld::saveKinematicState(btScalar timeStep) {
    for (btRigidBody* body : bodies_)
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
}

BulletWorld::BulletWorld() {
    world_.setGravity(btVector3(0.f, -9.81f, 0.f));
    world_.getPairCache()->setOverlapFilterCallback(&pairFilter_);
    // Static geometry and triggers refresh their bounds when they move.
    world_.setForceUpdateAllAabbs(false);
    installEdgeSmoothing();
}

} // namespace eng::physics_detail
