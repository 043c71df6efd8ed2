#include "scene_mirror.hpp"

#include "bullet_math.hpp"
#include "engine/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "layer_table.hpp"

namespace eng::physics_detail {

namespace {
std::vector<const GameObject*> lineageOf(const GameObject& object) {
    std::vector<const GameObject*> lineage;
    for (const GameObject* o = &object; o; o = o->parent()) lineage.push_back(o);
    return lineage;
}

bool sameLineage(const GameObject& object, const std::vector<const GameObject*>& lineage) {
    std::size_t depth = 0;
    for (const GameObject* o = &object; o; o = o->parent(), ++depth)
        if (depth == lineage.size() || lineage[depth] != o) return false;
    return depth == lineage.size();
}
} // namespace

SceneMirror::SceneMirror(btDiscreteDynamicsWorld& world, LayerTable& layers, Log& log, float stepSeconds)
    : world_(world), layers_(layers), log_(log), stepSeconds_(stepSeconds) {}

SceneMirror::~SceneMirror() {
    standalone_.clear();
    bodies_.clear();
}

// ---- registration ----------------------------------------------------------------------

std::shared_ptr<BodyEntry> SceneMirror::addBody(Rigidbody& body) {
    if (auto known = bodyIds_.find(&body); known != bodyIds_.end()) return bodies_.at(known->second);
    const BodyId id = nextBody_++;
    auto entry = std::make_shared<BodyEntry>(world_, id, body, stepSeconds_);
    bodies_.emplace(id, entry);
    bodyIds_.emplace(&body, id);
    dirty_ = true;
    return entry;
}

void SceneMirror::removeBody(const Rigidbody& body) {
    const auto known = bodyIds_.find(&body);
    if (known == bodyIds_.end()) return;
    const BodyId id = known->second;
    bodyIds_.erase(known);
    for (auto& [colliderId, slot] : slots_) {
        if (slot.entry == bodies_.at(id).get()) slot.entry = nullptr;
        if (slot.body == id) slot.body = 0;
    }
    for (auto& [colliderId, entry] : standalone_)
        if (entry->body() == id) entry->setBody(0);
    bodies_.erase(id);
    dirty_ = true;
}

void SceneMirror::addCollider(Collider& collider) {
    if (colliderIds_.contains(&collider)) return;
    const ColliderId id = nextCollider_++;
    ColliderSlot slot;
    slot.id = id;
    slot.collider = &collider;
    slot.object = &collider.gameObject();
    slot.layer = collider.gameObject().layer();
    slot.layerBit = layers_.bit(slot.layer);
    slots_.emplace(id, std::move(slot));
    colliderIds_.emplace(&collider, id);
    dirty_ = true;
}

ColliderId SceneMirror::removeCollider(const Collider& collider) {
    const auto known = colliderIds_.find(&collider);
    if (known == colliderIds_.end()) return 0;
    const ColliderId id = known->second;
    colliderIds_.erase(known);
    slots_.erase(id);
    standalone_.erase(id);
    dirty_ = true; // a body's compound may still hold it
    return id;
}

void SceneMirror::colliderChanged(const Collider& collider) {
    const auto known = colliderIds_.find(&collider);
    if (known == colliderIds_.end()) return;
    slots_.at(known->second).shapeDirty = true;
    dirty_ = true;
}

std::vector<ColliderId> SceneMirror::removeObject(const GameObject& object) {
    std::vector<const Collider*> colliders;
    for (const auto& [collider, id] : colliderIds_)
        if (slots_.at(id).object.get() == &object) colliders.push_back(collider);
    std::vector<ColliderId> removed;
    for (const Collider* collider : colliders) removed.push_back(removeCollider(*collider));
    std::vector<const Rigidbody*> bodies;
    for (const auto& [body, id] : bodyIds_)
        if (bodies_.at(id)->gameObject() == &object) bodies.push_back(body);
    for (const Rigidbody* body : bodies) removeBody(*body);
    return removed;
}

// ---- placement -------------------------------------------------------------------------

BodyId SceneMirror::ownerOf(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* body = o->getComponent<Rigidbody>())
            if (auto known = bodyIds_.find(body); known != bodyIds_.end()) return known->second;
    return 0;
}

std::unique_ptr<btCollisionShape> SceneMirror::shapeOf(const Collider& collider, const GameObject& object) const {
    auto shape = collider.makeShape(lossyScale(object));
    if (!shape) log_.error("physics: the " + collider.typeName() + " on " + object.path() + " describes no shape");
    return shape;
}

void SceneMirror::place() {
    if (!dirty_) return;
    dirty_ = false;
    std::map<BodyId, std::vector<ColliderId>> parts;
    for (auto& [id, slot] : slots_) {
        const Collider* collider = slot.collider.get();
        const GameObject* object = slot.object.get();
        if (!collider || !object) continue;
        slot.lineage = lineageOf(*object);
        const BodyId body = ownerOf(*object);
        if (body && !collider->isTrigger() && !collider->staticOnly()) {
            standalone_.erase(id);
            if (slot.entry && slot.entry->kind() != Entry::Kind::Body) slot.entry = nullptr;
            slot.body = body;
            parts[body].push_back(id);
            continue;
        }
        placeAlone(slot, *collider, body);
    }
    for (auto& [id, body] : bodies_) {
        const auto& wanted = parts[id];
        bool rebuild = wanted != body->colliders() || !body->placed();
        for (ColliderId part : wanted) rebuild = rebuild || slots_.at(part).shapeDirty;
        if (rebuild) buildBody(*body, wanted);
        for (ColliderId part : body->colliders()) slots_.at(part).entry = body.get();
    }
    for (auto& [id, slot] : slots_) slot.shapeDirty = false;
}

void SceneMirror::placeAlone(ColliderSlot& slot, const Collider& collider, BodyId body) {
    const Entry::Kind kind = collider.isTrigger() ? Entry::Kind::Trigger : Entry::Kind::Static;
    auto existing = standalone_.find(slot.id);
    slot.body = body;
    if (existing != standalone_.end() && !slot.shapeDirty && existing->second->kind() == kind) {
        existing->second->setBody(body);
        return;
    }
    standalone_.erase(slot.id);
    slot.entry = nullptr;
    const GameObject& object = *slot.object.get();
    auto shape = shapeOf(collider, object);
    if (!shape) return;
    auto entry = std::make_unique<ColliderEntry>(world_, kind, slot, collider.center(),
                                                 collider.shapeOrigin(lossyScale(object)), std::move(shape));
    slot.entry = entry.get();
    standalone_.emplace(slot.id, std::move(entry));
}

void SceneMirror::buildBody(BodyEntry& body, const std::vector<ColliderId>& ids) {
    const GameObject* owner = body.gameObject();
    if (!owner) return;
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
    std::vector<Entry*> changed;
    for (auto& [id, slot] : slots_) {
        const GameObject* object = slot.object.get();
        if (!object || object->layer() == slot.layer) continue;
        slot.layer = object->layer();
        slot.layerBit = layers_.bit(slot.layer);
        if (slot.entry) changed.push_back(slot.entry);
    }
    for (Entry* entry : changed) regroup(*entry);
}

void SceneMirror::noticeReparenting() {
    for (auto& [id, slot] : slots_)
        if (const GameObject* object = slot.object.get(); object && !sameLineage(*object, slot.lineage)) {
            slot.shapeDirty = true; // its place in a compound changed too
            dirty_ = true;
        }
}

void SceneMirror::regroup(Entry& entry) {
    std::uint32_t bits = 0;
    for (ColliderId id : entry.colliders())
        if (const ColliderSlot* s = slot(id)) bits |= s->layerBit;
    entry.setGroup(bits);
}

void SceneMirror::beforeStep(float stepSeconds) {
    noticeReparenting();
    place();
    refreshLayers();
    const bool newStep = stepSeconds != stepSeconds_;
    stepSeconds_ = stepSeconds;
    for (auto& [id, body] : bodies_) {
        if (newStep) body->setStepSeconds(stepSeconds);
        body->pushPlacement();
    }
    for (auto& [id, entry] : standalone_) entry->follow();
}

void SceneMirror::afterStep() {
    for (auto& [id, body] : bodies_) body->writeBack();
    // Colliders below a body, and anything game code moved, follow their objects.
    for (auto& [id, entry] : standalone_) entry->follow();
    world_.updateAabbs();
}

void SceneMirror::gravityChanged() {
    for (auto& [id, body] : bodies_) body->applySettings();
}

// ---- lookups ---------------------------------------------------------------------------

const ColliderSlot* SceneMirror::slot(ColliderId id) const {
    const auto found = slots_.find(id);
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
