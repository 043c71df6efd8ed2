#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/physics/contact_info.hpp"
#include "engine/physics/physics_query.hpp"
#include "engine/physics/physics_system.hpp"

namespace eng {

class Collider;
class Engine;
class GameObject;
class Rigidbody;
namespace physics_detail {
class BodyEntry;
}

// The engine's physics world, on Bullet. Each step it takes the placements game code gave
// kinematic bodies, static colliders, triggers and teleported bodies, simulates once, writes
// the bodies' placements back to their objects and then reports the contacts of that step:
//  - a trigger overlap: an enter on its first step, a stay on each later step, an exit on
//    the first step without it;
//  - two solid colliders: one collision enter when they start touching;
//  - to the collider's object and to the object of the body it belongs to, if that differs;
//  - only when at least one side moves with a body; a collider that leaves the scene (its
//    object deactivated or destroyed, or the component disabled) ends its contacts unreported.
// Objects' layers and parents are read once per step, for the objects whose layer or parent
// changed; colliders follow the objects moved since the last step. Queries see the world as the last
// step left it; a ray that starts inside a collider does not hit that collider.
class PhysicsWorld final : public PhysicsSystem {
public:
    // Takes in the bodies and colliders already active in `engine`; install it with
    // engine.setPhysics().
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world installed in `engine`, or nullptr.
    static PhysicsWorld* of(Engine& engine);

    void step(float seconds) override;
    void objectDeactivated(GameObject& object) override;
    void objectDestroyed(GameObject& object) override;
    void objectReparented(GameObject& object) override;
    void objectLayerChanged(GameObject& object) override;
    bool turnMovesShapes(const GameObject& object) const override;

    Vec3 gravity() const; // metres per second squared
    void setGravity(Vec3 gravity);

    // `direction` need not be normalised; `maxDistance` in metres.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter = {});
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                         const QueryFilter& filter = {});
    // The objects whose colliders overlap the sphere, each once.
    std::vector<GameObject*> overlapSphere(Vec3 center, float radius, const QueryFilter& filter = {});

    // Inside onCollisionEnter: the contact being reported; nullptr elsewhere.
    const ContactInfo* currentContact() const { return currentContact_; }

private:
    friend class Rigidbody;
    friend class Collider;
    struct State;

    std::shared_ptr<physics_detail::BodyEntry> addBody(Rigidbody& body);
    void removeBody(const Rigidbody& body);
    void addCollider(Collider& collider);
    void removeCollider(const Collider& collider);
    void colliderChanged(const Collider& collider);
    void dispatchEvents();

    std::unique_ptr<State> state_;
    const ContactInfo* currentContact_ = nullptr;
};

} // namespace eng
