/*
 * Runs the Bullet world of a scene and reports its contacts. Components register here; the calls
 * go on to the mirror, which keeps Bullet objects for them. A step carries scene changes into
 * Bullet, simulates, writes the results back and then turns the touching pairs into events. These
 * are sent last, since a receiver may change the scene. Queries first let the mirror place what is
 * waiting, then search the same Bullet world.
 */
#include "engine/physics/physics_world.hpp"

#include "bullet_math.hpp"
#include "bullet_world.hpp"
#include "contact_scan.hpp"
#include "contact_tracker.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "layer_table.hpp"
#include "queries.hpp"
#include "scene_mirror.hpp"

namespace eng {

using namespace physics_detail;

struct PhysicsWorld::State {
    // Initialisation follows the order of the members: the mirror needs the Bullet world and the
    // layers, and the queries need the mirror as well.
    explicit State(Engine& e)
        : engine(e), layers(e.log()), mirror(bullet.world(), layers, e.log(), e.time().fixedDeltaTime()),
          queries(bullet.world(), mirror, layers) {}

    Engine& engine;
    BulletWorld bullet;
    LayerTable layers;
    SceneMirror mirror; // after `bullet`: its entries leave the Bullet world first
    Queries queries;
    ContactTracker tracker;
    std::vector<ContactEvent> events;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : state_(std::make_unique<State>(engine)) {
    // Takes in components that are already active, as the world may be created after them.
    engine.forEachObject([&](GameObject& object) {
        if (!object.inWorld() || !object.activeInHierarchy()) return;
        for (const auto& component : object.components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (auto* body = dynamic_cast<Rigidbody*>(component.get())) body->joinWorld(*this);
            if (auto* collider = dynamic_cast<Collider*>(component.get())) addCollider(*collider);
        }
    });
}

PhysicsWorld::~PhysicsWorld() = default;

std::unique_ptr<PhysicsSystem> makePhysicsWorld(Engine& engine) { return std::make_unique<PhysicsWorld>(engine); }

PhysicsWorld* PhysicsWorld::of(Engine& engine) { return dynamic_cast<PhysicsWorld*>(engine.physics()); }

Vec3 PhysicsWorld::gravity() const { return toVec3(state_->bullet.world().getGravity()); }

void PhysicsWorld::setGravity(Vec3 gravity) {
    state_->bullet.world().setGravity(toBt(gravity));
    // Bullet keeps a gravity on each body, so the mirror has every body apply its settings again.
    state_->mirror.gravityChanged();
}

// ---- registration ----------------------------------------------------------------------

std::shared_ptr<BodyEntry> PhysicsWorld::addBody(Rigidbody& body) {
    state_->engine.shapesRearranged();
    return state_->mirror.addBody(body);
}

void PhysicsWorld::removeBody(const Rigidbody& body) {
    state_->engine.shapesRearranged();
    state_->mirror.removeBody(body);
}

void PhysicsWorld::addCollider(Collider& collider) {
    state_->engine.shapesRearranged();
    state_->mirror.addCollider(collider);
}

void PhysicsWorld::removeCollider(const Collider& collider) {
    state_->engine.shapesRearranged();
    // 0 means the mirror did not know the collider, so the tracker has nothing to forget.
    if (const ColliderId id = state_->mirror.removeCollider(collider)) state_->tracker.forget(id);
}

void PhysicsWorld::colliderChanged(const Collider& collider) {
    state_->engine.shapesRearranged();
    state_->mirror.colliderChanged(collider);
}

void PhysicsWorld::objectDeactivated(GameObject& object) {
    // The components have normally left already; this catches any that did not.
    for (ColliderId id : state_->mirror.removeObject(object)) state_->tracker.forget(id);
    state_->engine.shapesRearranged();
}

void PhysicsWorld::objectDestroyed(GameObject& object) { objectDeactivated(object); }

void PhysicsWorld::objectReparented(GameObject& object) {
    state_->engine.shapesRearranged();
    state_->mirror.objectReparented(object);
}

void PhysicsWorld::objectLayerChanged(GameObject& object) { state_->mirror.objectLayerChanged(object); }

bool PhysicsWorld::turnMovesShapes(const GameObject& object) const { return state_->mirror.turnMovesShapes(object); }

// ---- stepping --------------------------------------------------------------------------

void PhysicsWorld::step(float seconds) {
    State& s = *state_;
    s.mirror.beforeStep(seconds, s.engine.takeMovedObjects());
    // The engine already steps at a fixed rate, so Bullet takes each step as it comes.
    s.bullet.world().stepSimulation(seconds, 0);
    s.mirror.writeBack();
    // The moved objects are taken a second time: writing back moves the objects of bodies, and
    // colliders below them must follow before contacts are read.
    s.mirror.afterStep(s.engine.takeMovedObjects());
    s.events = s.tracker.advance(scanContacts(s.bullet.world(), s.mirror));
    dispatchEvents();
}

void PhysicsWorld::dispatchEvents() {
    State& s = *state_;
    // The loop works on a local list, so a receiver that leads back into this world cannot change
    // it midway.
    const auto events = std::move(s.events);
    s.events.clear();
    // Each report may change the scene, so both colliders are looked up again before each one.
    auto tell = [&](const ContactEvent& event, ColliderId self, ColliderId other, const ContactInfo& info) {
        const ColliderSlot* mine = s.mirror.slot(self);
        if (!mine) return;
        // The collider's own object hears first, then the object of its body if that is another
        // one. Both are references because the first report may destroy the second receiver, which
        // is then skipped.
        ObjectRef receivers[2] = {mine->object, ObjectRef()};
        if (Rigidbody* body = s.mirror.bodyComponent(mine->body); body && &body->gameObject() != mine->object.get())
            receivers[1] = &body->gameObject();
        for (const ObjectRef& receiver : receivers) {
            const ColliderSlot* theirs = s.mirror.slot(other);
            if (!receiver || !s.mirror.slot(self) || !theirs || !theirs->object) continue;
            // Contact details can be read only while an enter report runs; the pointer leads to
            // data local to this dispatch.
            currentContact_ = event.kind == ContactKind::CollisionEnter ? &info : nullptr;
            s.engine.dispatchContact(event.kind, *receiver.get(), *theirs->object.get());
            currentContact_ = nullptr;
        }
    };
    for (const ContactEvent& event : events) {
        // Each side gets the normal from its own point of view: (0, 1, 0) for the first collider
        // becomes (0, -1, 0) for the second.
        ContactInfo flipped = event.info;
        flipped.normal = -flipped.normal;
        tell(event, event.pair.first, event.pair.second, event.info);
        tell(event, event.pair.second, event.pair.first, flipped);
    }
}

// ---- queries ---------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter) {
    // Colliders added or changed since the last step get their Bullet objects now, or the ray
    // would miss them.
    state_->mirror.place();
    return state_->queries.ray(origin, direction, maxDistance, filter);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   const QueryFilter& filter) {
    state_->mirror.place();
    return state_->queries.sphere(origin, radius, direction, maxDistance, filter);
}

std::vector<GameObject*> PhysicsWorld::overlapSphere(Vec3 center, float radius, const QueryFilter& filter) {
    state_->mirror.place();
    return state_->queries.overlapSphere(center, radius, filter);
}

} // namespace eng
