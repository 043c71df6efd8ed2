/*
 * Narrows Bullet's per-step loops from all collision objects to the rigid bodies. SteppingWorld
 * lists the bodies beside Bullet's own object array, and its add and remove overrides keep that
 * list current. BodyIslands numbers the bodies before the unions are found and relies on meeting
 * them in the same order when it stores the result.
 */
#include "bullet_world.hpp"

#include <algorithm>
#include <cassert>

#include "owned_shapes.hpp"

namespace eng::physics_detail {

void BodyIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    int index = 0;
    for (btRigidBody* body : static_cast<SteppingWorld*>(world)->bodiesInWorldOrder()) {
        // Only dynamic bodies take an index: dynamic, kinematic, dynamic gives tags 0 and 1 and a
        // union-find of two elements.
        if (!body->isStaticOrKinematicObject()) body->setIslandTag(index++);
        body->setCompanionId(-1);
        body->setHitFraction(btScalar(1.));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void BodyIslands::storeIslandActivationState(btCollisionWorld* world) {
    int index = 0;
    for (btRigidBody* body : static_cast<SteppingWorld*>(world)->bodiesInWorldOrder()) {
        if (!body->isStaticOrKinematicObject()) {
            // The index must count exactly as in updateActivationState, or a body would read
            // another's island.
            body->setIslandTag(getUnionFind().find(index));
            // Bullet's island building reads m_sz as the body's place in the world's object array,
            // so the union size is overwritten here.
            getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
            body->setCompanionId(-1);
            ++index;
        } else {
            body->setIslandTag(-1);
            body->setCompanionId(-2);
        }
    }
}

SteppingWorld::SteppingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // The base constructor built its manager in aligned memory with placement new, hence the
    // explicit destructor call before the free. Clearing the ownership flag keeps the base
    // destructor from freeing the member islands_.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = &islands_;
    m_ownsIslandManager = false;
}

void SteppingWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    // BodyIslands and updateAabbs skip everything that is not a rigid body.
    assert(btRigidBody::upcast(object) || object->isStaticObject());
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void SteppingWorld::addRigidBody(btRigidBody* body) {
    // The body needs its collision shape by now, since Bullet leaves a shapeless one out of its
    // object array.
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

// Returns the live list, so no body may be added or removed while a caller loops over it.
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
    // Each body is handled independently here, so the list is used unsorted.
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
