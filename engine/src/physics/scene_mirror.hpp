#pragma once

#include <map>
#include <memory>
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
// or on its own) is worked out lazily, before the next step or query.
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

    void place();
    void beforeStep(float stepSeconds);
    void afterStep();
    void gravityChanged();

    const ColliderSlot* slot(ColliderId id) const;
    const ColliderSlot* slotAt(const btCollisionObject* object, int childIndex) const;
    Rigidbody* bodyComponent(BodyId id) const;
    template <class F> void forEachTrigger(F&& visit) {
        for (auto& [id, entry] : standalone_)
            if (entry->kind() == Entry::Kind::Trigger) visit(*entry);
    }

private:
    BodyId ownerOf(const GameObject& object) const;
    void placeAlone(ColliderSlot& slot, const Collider& collider, BodyId body);
    void buildBody(BodyEntry& body, const std::vector<ColliderId>& ids);
    std::unique_ptr<btCollisionShape> shapeOf(const Collider& collider, const GameObject& object) const;
    void refreshLayers();
    void noticeReparenting();
    void regroup(Entry& entry);

    btDiscreteDynamicsWorld& world_;
    LayerTable& layers_;
    Log& log_;
    float stepSeconds_;
    bool dirty_ = false;
    ColliderId nextCollider_ = 1;
    BodyId nextBody_ = 1;
    std::map<ColliderId, ColliderSlot> slots_;
    std::unordered_map<const Collider*, ColliderId> colliderIds_;
    std::map<BodyId, std::shared_ptr<BodyEntry>> bodies_;
    std::unordered_map<const Rigidbody*, BodyId> bodyIds_;
    std::map<ColliderId, std::unique_ptr<ColliderEntry>> standalone_;
};

} // namespace eng::physics_detail
