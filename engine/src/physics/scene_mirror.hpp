#pragma once

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "body_entry.hpp"
#include "collider_entry.hpp"
#include "entry.hpp"

namespace eng {
class Log;
class Rigidbody;
}

namespace eng::physics_detail {

class LayerTable;

// The scene as Bullet sees it: the registered bodies and colliders, and the Bullet objects
// made for them. Registration is immediate; where a collider belongs (which body's compound,
// or on its own) is worked out lazily, before the next step or query, for the colliders that
// changed only. Colliders on their own follow their objects when those (or a parent) moved.
class SceneMirror {
public:
    SceneMirror(btDiscreteDynamicsWorld& world, LayerTable& layers, Log& log, float stepSeconds);
    ~SceneMirror();
    SceneMirror(const SceneMirror&) = delete;
    SceneMirror& operator=(const SceneMirror&) = delete;

    std::shared_ptr<BodyEntry> addBody(Rigidbody& body);
    void removeBody(const Rigidbody& body);
    void addCollider(Collider& collider);
    // Returns the id the collider had, or 0 when it was not registered.
    ColliderId removeCollider(const Collider& collider);
    void colliderChanged(const Collider& collider);
    // Unregisters the colliders and bodies of `object`; returns the ids of the colliders.
    std::vector<ColliderId> removeObject(const GameObject& object);

    // Told by the engine; read before the next step.
    void objectReparented(const GameObject& object);
    void objectLayerChanged(const GameObject& object);

    void place();
    // `moved`: the objects moved since the last step (before it), or by writeBack (after it).
    void beforeStep(float stepSeconds, const std::vector<GameObject*>& moved);
    void writeBack(); // the bodies' placements to their objects
    void afterStep(const std::vector<GameObject*>& moved);
    void gravityChanged();
    // Whether turning `object` can move one of the colliders registered on it or below it.
    bool turnMovesShapes(const GameObject& object) const;

    const ColliderSlot* slot(ColliderId id) const;
    const ColliderSlot* slotAt(const btCollisionObject* object, int childIndex) const;
    Rigidbody* bodyComponent(BodyId id) const;
    // Entries that move with a body: the bodies with colliders and the colliders of their own
    // (triggers, meshes) riding along.
    template <class F> void forEachRiding(F&& visit) {
        for (auto& [id, body] : bodies_)
            if (body->placed() && body->hasColliders()) visit(static_cast<Entry&>(*body));
        for (ColliderId id : riding_) visit(static_cast<Entry&>(*standalone_.at(id)));
    }

private:
    BodyId ownerOf(const GameObject& object) const;
    void placeAlone(ColliderSlot& slot, const Collider& collider, BodyId body);
    void buildBody(BodyEntry& body, const std::vector<ColliderId>& ids);
    std::unique_ptr<btCollisionShape> shapeOf(const Collider& collider, const GameObject& object) const;
    void refreshLayers();
    void noticeReparenting();
    void regroup(Entry& entry);
    void follow(const std::vector<GameObject*>& moved);
    void leaveCompound(ColliderSlot& slot);
    void setBodyOf(ColliderSlot& slot, BodyId body); // keeps underBody_
    void dropStandalone(ColliderId id);
    // Visits (slot, its object) for each registered collider in the subtree.
    template <class F> void forEachInSubtree(const GameObject& top, F&& visit) const;

    btDiscreteDynamicsWorld& world_;
    LayerTable& layers_;
    Log& log_;
    float stepSeconds_;
    ColliderId nextCollider_ = 1;
    BodyId nextBody_ = 1;
    std::map<ColliderId, ColliderSlot> slots_; // each also listed on its object, in the order they came
    std::unordered_map<const Collider*, ColliderId> colliderIds_;
    std::map<BodyId, std::shared_ptr<BodyEntry>> bodies_;
    std::unordered_map<const Rigidbody*, BodyId> bodyIds_;
    std::unordered_map<const GameObject*, int> bodyHolders_; // objects with known bodies, how many each
    std::unordered_map<ColliderId, std::unique_ptr<ColliderEntry>> standalone_;
    std::set<ColliderId> unplaced_;                 // to be placed again before the next step or query
    std::set<BodyId> unbuilt_;                      // bodies whose compound may have to change
    std::map<BodyId, std::set<ColliderId>> parts_;  // the solid colliders of each body's compound
    std::set<ColliderId> riding_;                   // colliders on their own that move with a body
    std::unordered_map<BodyId, std::set<ColliderId>> underBody_; // the colliders whose slot names each body
    std::vector<ObjectRef> relayered_;
    std::vector<ObjectRef> reparented_;
    std::vector<std::pair<ColliderId, ColliderEntry*>> following_; // kept between steps for its memory
};

} // namespace eng::physics_detail
