#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include "pair_rules.hpp"
#include "query_broadphase.hpp"

#include <vector>

namespace eng::physics_detail {

class SteppingWorld;

// Bullet's island bookkeeping visits every collision object twice a step, though only bodies
// can join an island: the colliders on their own are all static (ColliderEntry) and keep the tags
// Bullet gives static objects when they are made. This one visits the world's rigid bodies
// alone, in the world's order, so each body gets the index and island Bullet's walk gives it.
class BodyIslands final : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;
};

// Bullet's world with its per-step walks over every object cut down to the rigid bodies: the
// colliders on their own all sleep (ColliderEntry), so only bodies can need fresh bounds or a
// kinematic state. The bodies are visited in the world's own order, as Bullet's loops do.
class SteppingWorld final : public btDiscreteDynamicsWorld {
public:
    SteppingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);
    SteppingWorld(const SteppingWorld&) = delete;
    SteppingWorld& operator=(const SteppingWorld&) = delete;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    friend class BodyIslands;
    const std::vector<btRigidBody*>& bodiesInWorldOrder();
    std::vector<btRigidBody*> bodies_;
    BodyIslands islands_;
};

// The Bullet objects behind one physics world, built and torn down in the right order.
// Entries must leave the world before it goes.
class BulletWorld {
public:
    BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return world_; }
    const btDiscreteDynamicsWorld& world() const { return world_; }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    QueryBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    PairFilter pairFilter_;
    SteppingWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

} // namespace eng::physics_detail
