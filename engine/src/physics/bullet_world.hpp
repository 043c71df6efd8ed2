#pragma once

#include <btBulletDynamicsCommon.h>

#include "pair_rules.hpp"

#include <vector>

namespace eng::physics_detail {

// Bullet's world with its per-step walks over every object cut down to the rigid bodies: the
// colliders on their own all sleep (ColliderEntry), so only bodies can need fresh bounds or a
// kinematic state. The bodies are visited in the world's own order, as Bullet's loops do.
class SteppingWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    const std::vector<btRigidBody*>& bodiesInWorldOrder();
    std::vector<btRigidBody*> bodies_;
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
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    PairFilter pairFilter_;
    SteppingWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

} // namespace eng::physics_detail
