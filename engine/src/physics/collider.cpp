/*
 * Tells the physics world when a collider appears, goes or changes its shape. The setters here
 * skip the report when the value is the same.
 */
#include "engine/physics/collider.hpp"

#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace eng {

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vec3 local) {
    if (center_ == local) return;
    center_ = local;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object and passes over disabled bodies, so the
    // nearest enabled one wins.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* body = o->getComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::onEnable() {
    if (auto* world = PhysicsWorld::of(engine())) world->addCollider(*this);
}

void Collider::onDisable() {
    if (auto* world = PhysicsWorld::of(engine())) world->removeCollider(*this);
}

void Collider::onDestroy() { onDisable(); }

void Collider::shapeChanged() {
    // Changes made while off need no report, because onEnable hands over the collider with its
    // current values.
    if (!isActiveAndEnabled()) return;
    if (auto* world = PhysicsWorld::of(engine())) world->colliderChanged(*this);
}

} // namespace eng
