#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/base/math.hpp"

class btCollisionObject;

namespace eng {
class Collider;
}

namespace eng::physics_detail {

using ColliderId = std::uint64_t; // 0 is none
using BodyId = std::uint64_t;     // 0 is none

class Entry;
class SceneMirror;

// A registered (active and enabled) collider. Its id names it in contact pairs as long as it
// stays registered, so leaving and coming back starts its contacts afresh.
struct ColliderSlot {
    const SceneMirror* mirror = nullptr; // that filed it: a world replacing another lists its own beside the old
    ColliderId id = 0;
    ComponentRef<Collider> collider;
    ObjectRef object;
    BodyId body = 0;          // the body it moves with and reports to
    Entry* entry = nullptr;   // where it is simulated (a ColliderEntry unless a body); nullptr while it has no shape
    std::string layer;        // as last read from the object
    std::uint32_t layerBit = 0;
    bool shapeDirty = true;
};

// One Bullet collision object: a body with the compound of its colliders, or one collider
// on its own (static geometry, a trigger, or a triangle mesh under a body).
class Entry {
public:
    enum class Kind { Body, Static, Trigger };

    explicit Entry(Kind kind) : kind_(kind) {}
    virtual ~Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    Kind kind() const { return kind_; }
    virtual btCollisionObject& object() = 0;
    virtual bool dynamic() const { return false; }       // moved by the solver
    virtual Vec3 velocityBeforeStep() const { return Vec3{0.f}; }
    BodyId body() const { return body_; }                // the body it is or moves with
    bool hasColliders() const { return !colliders_.empty(); }
    const std::vector<ColliderId>& colliders() const { return colliders_; }
    // The collider of a compound child; entries of one collider ignore the index.
    ColliderId colliderAt(int childIndex) const {
        if (colliders_.size() == 1) return colliders_.front();
        if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= colliders_.size()) return 0;
        return colliders_[static_cast<std::size_t>(childIndex)];
    }
    void setGroup(std::uint32_t layerBits);

protected:
    Kind kind_;
    BodyId body_ = 0;
    std::uint32_t group_ = 0;
    std::vector<ColliderId> colliders_;
};

Entry* entryOf(const btCollisionObject* object);

} // namespace eng::physics_detail
