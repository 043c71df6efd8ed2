/*
 * Keeps Bullet's objects in line with the scene's colliders and bodies. Registration only files a
 * slot or an entry and queues its id; place() later works the queues off, making solid colliders
 * under a body parts of its compound and giving triggers and the others an entry of their own.
 * Before a step, queued changes, layers and positions go to Bullet; afterwards results are written
 * back and colliders below moved objects follow. The slot is the shared record: it names the
 * collider's object, body and current entry, and the lookups rely on it.
 */
#include "scene_mirror.hpp"

#include <algorithm>

#include "bullet_math.hpp"
#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "layer_table.hpp"

namespace eng::physics_detail {

SceneMirror::SceneMirror(btDiscreteDynamicsWorld& world, LayerTable& layers, Log& log, float stepSeconds)
    : world_(world), layers_(layers), log_(log), stepSeconds_(stepSeconds) {}

SceneMirror::~SceneMirror() {
    // The objects may outlive this mirror, so the slot addresses filed with them are taken back
    // before the slots go.
    for (auto& [id, slot] : slots_)
        if (GameObject* object = slot.object.get()) std::erase(object->physicsColliders_, &slot);
    standalone_.clear();
    bodies_.clear();
}

// ---- registration ----------------------------------------------------------------------

template <class F> void SceneMirror::forEachInSubtree(const GameObject& top, F&& visit) const {
    auto walk = [&](auto& self, const GameObject& object) -> void {
        // Slots of another mirror can be filed with the same object and are passed over. A visitor
        // must not add or remove colliders, as the list is being walked.
        for (ColliderSlot* slot : object.physicsColliders_)
            if (slot->mirror == this) visit(*slot, object);
        for (const auto& child : object.children()) self(self, *child);
    };
    walk(walk, top);
}

std::shared_ptr<BodyEntry> SceneMirror::addBody(Rigidbody& body) {
    if (auto known = bodyIds_.find(&body); known != bodyIds_.end()) return bodies_.at(known->second);
    const BodyId id = nextBody_++;
    auto entry = std::make_shared<BodyEntry>(world_, id, body, stepSeconds_);
    bodies_.emplace(id, entry);
    bodyIds_.emplace(&body, id);
    // Counted, because one object may carry several bodies; ownerOf uses it to pass over objects
    // without one.
    ++bodyHolders_[&body.gameObject()];
    unbuilt_.insert(id);
    // The colliders below may belong to it now.
    forEachInSubtree(body.gameObject(), [&](const ColliderSlot& slot, const GameObject&) { unplaced_.insert(slot.id); });
    return entry;
}

void SceneMirror::removeBody(const Rigidbody& body) {
    const auto known = bodyIds_.find(&body);
    if (known == bodyIds_.end()) return;
    const BodyId id = known->second;
    bodyIds_.erase(known);
    if (auto holder = bodyHolders_.find(&body.gameObject()); holder != bodyHolders_.end() && --holder->second == 0)
        bodyHolders_.erase(holder);
    // Parts of the compound lose their entry before it goes; one that has since moved to another
    // entry keeps that.
    const Entry* entry = bodies_.at(id).get();
    for (ColliderId part : entry->colliders())
        if (auto found = slots_.find(part); found != slots_.end() && found->second.entry == entry)
            found->second.entry = nullptr;
    if (auto under = underBody_.find(id); under != underBody_.end()) {
        // Colliders below the body return to the queue, to find a body further up or to stand
        // alone. Their body is cleared directly, since setBodyOf would change the set being walked
        // here.
        for (ColliderId colliderId : under->second) {
            slots_.at(colliderId).body = 0;
            unplaced_.insert(colliderId);
            if (auto alone = standalone_.find(colliderId); alone != standalone_.end()) {
                alone->second->setBody(0);
                riding_.erase(colliderId);
            }
        }
        underBody_.erase(under);
    }
    bodies_.erase(id);
    parts_.erase(id);
    unbuilt_.erase(id);
}

void SceneMirror::addCollider(Collider& collider) {
    if (colliderIds_.contains(&collider)) return;
    const ColliderId id = nextCollider_++;
    ColliderSlot slot;
    slot.mirror = this;
    slot.id = id;
    slot.collider = &collider;
    slot.object = &collider.gameObject();
    slot.layer = collider.gameObject().layer();
    slot.layerBit = layers_.bit(slot.layer);
    // The object keeps this address, so slots_ must be a container that never moves its elements.
    ColliderSlot& filed = slots_.emplace(id, std::move(slot)).first->second;
    colliderIds_.emplace(&collider, id);
    collider.gameObject().physicsColliders_.push_back(&filed);
    unplaced_.insert(id);
}

ColliderId SceneMirror::removeCollider(const Collider& collider) {
    const auto known = colliderIds_.find(&collider);
    if (known == colliderIds_.end()) return 0;
    const ColliderId id = known->second;
    colliderIds_.erase(known);
    ColliderSlot& slot = slots_.at(id);
    // Comes before setBodyOf, because leaveCompound finds the compound through slot.body.
    leaveCompound(slot); // a body's compound may still hold it
    setBodyOf(slot, 0);
    if (GameObject* object = slot.object.get()) std::erase(object->physicsColliders_, &slot);
    slots_.erase(id);
    dropStandalone(id);
    unplaced_.erase(id);
    return id;
}

void SceneMirror::colliderChanged(const Collider& collider) {
    const auto known = colliderIds_.find(&collider);
    if (known == colliderIds_.end()) return;
    slots_.at(known->second).shapeDirty = true;
    unplaced_.insert(known->second);
}

std::vector<ColliderId> SceneMirror::removeObject(const GameObject& object) {
    // Both lists are gathered first, since removing a collider or a body changes the containers
    // read here. Children are left alone. The ids go back so that the caller can drop their
    // contacts.
    std::vector<const Collider*> colliders;
    for (const ColliderSlot* slot : object.physicsColliders_)
        if (slot->mirror == this) colliders.push_back(slot->collider.get());
    std::vector<ColliderId> removed;
    for (const Collider* collider : colliders)
        if (collider) removed.push_back(removeCollider(*collider));
    std::vector<const Rigidbody*> bodies;
    for (const auto& [body, id] : bodyIds_)
        if (bodies_.at(id)->gameObject() == &object) bodies.push_back(body);
    for (const Rigidbody* body : bodies) removeBody(*body);
    return removed;
}

void SceneMirror::objectReparented(const GameObject& object) { reparented_.emplace_back(const_cast<GameObject*>(&object)); }

void SceneMirror::noticeReparenting() {
    for (const ObjectRef& ref : std::exchange(reparented_, {}))
        if (const GameObject* object = ref.get())
            forEachInSubtree(*object, [&](ColliderSlot& slot, const GameObject&) {
                slot.shapeDirty = true; // its place in a compound changed too
                unplaced_.insert(slot.id);
            });
}

void SceneMirror::objectLayerChanged(const GameObject& object) {
    if (!object.physicsColliders_.empty()) relayered_.emplace_back(const_cast<GameObject*>(&object));
}

void SceneMirror::leaveCompound(ColliderSlot& slot) {
    if (!slot.body) return;
    // A collider that is not a part, such as a trigger under the body, causes no rebuild.
    auto parts = parts_.find(slot.body);
    if (parts == parts_.end() || !parts->second.erase(slot.id)) return;
    unbuilt_.insert(slot.body);
}

void SceneMirror::setBodyOf(ColliderSlot& slot, BodyId body) {
    // Keeps slot.body and underBody_ in agreement. 0 stands for no body and is never filed, and a
    // set that becomes empty is erased.
    if (slot.body == body) return;
    if (auto under = underBody_.find(slot.body); under != underBody_.end()) {
        under->second.erase(slot.id);
        if (under->second.empty()) underBody_.erase(under);
    }
    slot.body = body;
    if (body) underBody_[body].insert(slot.id);
}

void SceneMirror::dropStandalone(ColliderId id) {
    standalone_.erase(id);
    riding_.erase(id);
}

// ---- placement -------------------------------------------------------------------------

BodyId SceneMirror::ownerOf(const GameObject& object) const {
    // The nearest body wins, starting with the object itself. A Rigidbody that is not registered
    // here does not count, and the search goes on upwards.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!bodyHolders_.contains(o)) continue; // most hold none: passed without a search of their components
        if (const auto* body = o->getComponent<Rigidbody>())
            if (auto known = bodyIds_.find(body); known != bodyIds_.end()) return known->second;
    }
    return 0;
}

std::unique_ptr<btCollisionShape> SceneMirror::shapeOf(const Collider& collider, const GameObject& object) const {
    // Scale goes into the shape itself, since Bullet expects rigid transforms without it. Null
    // leaves the collider without a Bullet object.
    auto shape = collider.makeShape(lossyScale(object));
    if (!shape) log_.error("physics: the " + collider.typeName() + " on " + object.path() + " describes no shape");
    return shape;
}

void SceneMirror::place() {
    if (unplaced_.empty() && unbuilt_.empty()) return;
    // The queue is emptied first and its old content worked off, then bodies are built in a second
    // pass, so a body that gains five colliders is built once.
    const std::set<ColliderId> unplaced = std::exchange(unplaced_, {});
    for (ColliderId id : unplaced) {
        ColliderSlot& slot = slots_.at(id);
        const Collider* collider = slot.collider.get();
        const GameObject* object = slot.object.get();
        if (!collider || !object) continue;
        // Leaves any old compound even if it will rejoin the same one below; the comparison in the
        // second pass then finds no difference.
        leaveCompound(slot);
        const BodyId body = ownerOf(*object);
        if (body && !collider->isTrigger() && !collider->staticOnly()) {
            // The slot's entry may be the standalone one dropped here: forget it first.
            if (slot.entry && slot.entry->kind() != Entry::Kind::Body) slot.entry = nullptr;
            dropStandalone(id);
            setBodyOf(slot, body);
            parts_[body].insert(id);
            unbuilt_.insert(body);
            continue;
        }
        placeAlone(slot, *collider, body);
    }
    for (BodyId id : std::exchange(unbuilt_, {})) {
        const auto found = bodies_.find(id);
        if (found == bodies_.end()) continue;
        BodyEntry& body = *found->second;
        const auto& members = parts_[id];
        const std::vector<ColliderId> wanted(members.begin(), members.end());
        // Being queued is not reason enough: a new shape is needed only if the list of parts
        // changed, the body is not placed yet or a part's shape is dirty.
        bool rebuild = wanted != body.colliders() || !body.placed();
        for (ColliderId part : wanted) rebuild = rebuild || slots_.at(part).shapeDirty;
        if (rebuild) buildBody(body, wanted);
        for (ColliderId part : body.colliders()) slots_.at(part).entry = &body;
    }
    // Cleared last, as both passes read the flag; setting it also queues the id, so no dirty slot
    // is missed.
    for (ColliderId id : unplaced)
        if (auto found = slots_.find(id); found != slots_.end()) found->second.shapeDirty = false;
}

void SceneMirror::placeAlone(ColliderSlot& slot, const Collider& collider, BodyId body) {
    const Entry::Kind kind = collider.isTrigger() ? Entry::Kind::Trigger : Entry::Kind::Static;
    auto existing = standalone_.find(slot.id);
    setBodyOf(slot, body);
    // With the same shape and kind the entry is kept and only its body changes. A switch between
    // trigger and static needs a new entry.
    if (existing != standalone_.end() && !slot.shapeDirty && existing->second->kind() == kind) {
        existing->second->setBody(body);
        if (body) riding_.insert(slot.id);
        else riding_.erase(slot.id);
        return;
    }
    dropStandalone(slot.id);
    // Cleared before the shape is made, so that a collider without one does not point at the
    // dropped entry.
    slot.entry = nullptr;
    const GameObject& object = *slot.object.get();
    auto shape = shapeOf(collider, object);
    if (!shape) return;
    auto entry = std::make_unique<ColliderEntry>(world_, kind, slot, collider.center(),
                                                 collider.shapeOrigin(lossyScale(object)), std::move(shape));
    slot.entry = entry.get();
    standalone_.emplace(slot.id, std::move(entry));
    if (body) riding_.insert(slot.id);
}

void SceneMirror::buildBody(BodyEntry& body, const std::vector<ColliderId>& ids) {
    const GameObject* owner = body.gameObject();
    if (!owner) return;
    // Placement of the parts is relative to the body's object: with the body at (10, 0, 0),
    // unturned, a collider object at (12, 1, 0) with no centre or origin offset becomes a part at
    // (2, 1, 0).
    const btTransform toBody = toBt(owner->transform().position(), owner->transform().rotation()).inverse();
    std::vector<BodyPart> parts;
    for (ColliderId id : ids) {
        ColliderSlot& slot = slots_.at(id);
        slot.entry = nullptr;
        const Collider* collider = slot.collider.get();
        const GameObject* object = slot.object.get();
        if (!collider || !object) continue;
        auto shape = shapeOf(*collider, *object);
        if (!shape) continue;
        const btTransform origin(btQuaternion::getIdentity(), toBt(collider->shapeOrigin(lossyScale(*object))));
        parts.push_back({id, std::move(shape), toBody * worldPlacement(*object, collider->center()) * origin});
    }
    body.setShape(std::move(parts));
    regroup(body);
}

// ---- stepping --------------------------------------------------------------------------

void SceneMirror::refreshLayers() {
    // Slots are brought up to date first and entries regrouped afterwards, so a compound with
    // several changed parts sees all the new bits.
    std::vector<Entry*> changed;
    for (const ObjectRef& ref : std::exchange(relayered_, {})) {
        const GameObject* object = ref.get();
        if (!object) continue;
        for (ColliderSlot* filed : object->physicsColliders_) {
            ColliderSlot& slot = *filed;
            if (slot.mirror != this) continue;
            if (object->layer() == slot.layer) continue;
            slot.layer = object->layer();
            slot.layerBit = layers_.bit(slot.layer);
            if (slot.entry) changed.push_back(slot.entry);
        }
    }
    for (Entry* entry : changed) regroup(*entry);
}

void SceneMirror::regroup(Entry& entry) {
    std::uint32_t bits = 0;
    for (ColliderId id : entry.colliders())
        if (const ColliderSlot* s = slot(id)) bits |= s->layerBit;
    entry.setGroup(bits);
}

namespace {
// Objects moved by code (spinning coins) lie apart in memory, and each leads to its slot, then
// to the slot's entry: asking for those ahead of the walk hides most of the waits.
constexpr std::size_t kObjectAhead = 8;
// The distances shrink because each read needs the one before: at object 10, object 18 is
// requested, then the first slot of 14, then the entry of 12.
constexpr std::size_t kSlotAhead = 4;
constexpr std::size_t kEntryAhead = 2;
} // namespace

// Colliders on their own below the moved objects go where their objects are now, in the order
// they were registered.
void SceneMirror::follow(const std::vector<GameObject*>& moved) {
    std::vector<std::pair<ColliderId, ColliderEntry*>>& following = following_;
    following.clear();
    auto visit = [&](const ColliderSlot& slot, const GameObject& owner) {
        // Parts of a compound are placed by their body, not here.
        if (!slot.entry || slot.entry->kind() == Entry::Kind::Body) return;
        // An entry that is not a body was made by placeAlone as a ColliderEntry, which makes the
        // cast valid.
        auto* alone = static_cast<ColliderEntry*>(slot.entry);
        if (alone->takePlacement(owner)) following.emplace_back(slot.id, alone);
    };
    const std::size_t count = moved.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kObjectAhead < count) {
            const GameObject& next = *moved[i + kObjectAhead];
            __builtin_prefetch(&next.physicsColliders_);
            __builtin_prefetch(&next.transform());
        }
        if (i + kSlotAhead < count)
            if (const auto& slots = moved[i + kSlotAhead]->physicsColliders_; !slots.empty()) __builtin_prefetch(slots.front());
        if (i + kEntryAhead < count)
            if (const auto& slots = moved[i + kEntryAhead]->physicsColliders_; !slots.empty() && slots.front()->entry)
                __builtin_prefetch(slots.front()->entry);
        forEachInSubtree(*moved[i], visit);
    }
    // Bounds in the order of their ids, as Bullet then meets them; the moved objects mostly come in it.
    if (!std::is_sorted(following.begin(), following.end())) std::sort(following.begin(), following.end());
    // A moved object below another moved one is visited twice; unique removes repeats only because
    // the list is sorted.
    following.erase(std::unique(following.begin(), following.end()), following.end());
    for (const auto& [id, entry] : following) entry->refreshBounds();
}

void SceneMirror::beforeStep(float stepSeconds, const std::vector<GameObject*>& moved) {
    // Order matters: reparenting queues colliders, so it comes before place(), and positions are
    // sent when the entries exist.
    noticeReparenting();
    place();
    refreshLayers();
    const bool newStep = stepSeconds != stepSeconds_;
    stepSeconds_ = stepSeconds;
    for (auto& [id, body] : bodies_) {
        if (newStep) body->setStepSeconds(stepSeconds);
        body->pushPlacement();
    }
    follow(moved);
}

void SceneMirror::writeBack() {
    for (auto& [id, body] : bodies_) body->writeBack();
}

void SceneMirror::afterStep(const std::vector<GameObject*>& moved) {
    // Colliders below a body follow their objects.
    follow(moved);
    // Queries between steps search by these bounds, so they must match where the objects are now.
    world_.updateAabbs();
}

bool SceneMirror::turnMovesShapes(const GameObject& object) const {
    bool moves = false;
    forEachInSubtree(object, [&](const ColliderSlot& slot, const GameObject& owner) {
        const Collider* collider = slot.collider.get();
        // True as soon as a collider sits on a child, which swings around the object, or does not
        // turn in place. A collider that is gone counts as moving, the cautious answer.
        moves = moves || &owner != &object || !collider || !collider->turnsInPlace();
    });
    return moves;
}

void SceneMirror::gravityChanged() {
    for (auto& [id, body] : bodies_) body->applySettings();
}

// ---- lookups ---------------------------------------------------------------------------

const ColliderSlot* SceneMirror::slot(ColliderId id) const {
    const auto found = slots_.find(id);
    // Callers keep ids rather than pointers, so an id whose collider has gone simply gives null.
    return found == slots_.end() ? nullptr : &found->second;
}

const ColliderSlot* SceneMirror::slotAt(const btCollisionObject* object, int childIndex) const {
    const Entry* entry = entryOf(object);
    if (!entry) return nullptr;
    const ColliderSlot* found = slot(entry->colliderAt(childIndex));
    // A compound may still hold a collider that left since it was built.
    return found && found->entry == entry ? found : nullptr;
}

Rigidbody* SceneMirror::bodyComponent(BodyId id) const {
    const auto found = bodies_.find(id);
    return found == bodies_.end() ? nullptr : found->second->component();
}

} // namespace eng::physics_detail
