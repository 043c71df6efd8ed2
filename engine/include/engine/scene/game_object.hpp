#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/math.hpp"

namespace eng {

class Component;
class Engine;
class GameObject;
class SceneTree;
namespace physics_detail {
class SceneMirror;
struct ColliderSlot;
} // namespace physics_detail

// Placement of an object relative to its parent (or the world, for a root object).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(Quat r) {
        localRotation_ = glm::normalize(r);
        turned();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        changed();
    }

    // World placement, kept until this object or one above it moves or changes parent.
    Vec3 position() const {
        if (!placementKnown_) learnPlacement();
        return worldPosition_;
    }
    Quat rotation() const {
        if (!placementKnown_) learnPlacement();
        return worldRotation_;
    }
    Vec3 eulerAngles() const { return toEulerDegrees(rotation()); } // degrees
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setEulerAngles(Vec3 degrees) { setRotation(fromEulerDegrees(degrees)); }
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    GameObject& gameObject() const { return owner_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneTree;
    void changed(); // tells the engine the object moved, once until the physics world looks
    void turned();  // the same after a change of rotation alone
    // Drops the kept world placement here and below. A placement is only ever kept while the
    // one above it is, so a subtree already forgotten is not walked again.
    void forgetPlacement();
    void learnPlacement() const;
    GameObject& owner_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    mutable Vec3 worldPosition_{0.f};
    mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable bool placementKnown_ = false;
    mutable bool childKnowsPlacement_ = false; // a child may keep its own; forgetting walks them then
};

// A checked reference to a scene object: empty when never set, and empty again once the
// object is destroyed, so a stale reference can never reach freed memory.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);
    GameObject* get() const { return ref_.lock().get(); }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& other) const { return get() == other.get(); }

private:
    std::weak_ptr<GameObject> ref_;
};

// An entity of the loaded scene. Objects are owned by the engine (roots) or by their parent.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    const std::string& layer() const { return layer_; }
    void setLayer(std::string layer);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Activating calls the creation step (first time only) and the activation step of every
    // component in the subtree that becomes active in the hierarchy; deactivating calls
    // their deactivation step and ends their routines.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    GameObject& root();
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    GameObject* findChild(std::string_view name) const;
    // Moves this object under newParent (nullptr: a root of its scene), keeping its world placement.
    void setParent(GameObject* newParent);
    bool isDescendantOf(const GameObject& ancestor) const;
    std::string path() const; // "/Root/Child/Name"

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    template <class T, class... Args> T& addComponent(Args&&... args);
    void addComponent(std::shared_ptr<Component> component); // used by the scene builder

    // The template file this object was instantiated from, for a template's root; else empty.
    const std::string& templatePath() const { return templatePath_; }

    bool isDestroyed() const { return destroyed_; }
    bool inWorld() const { return inWorld_; }
    bool isRoot() const { return isRoot_; } // one of the engine's roots
    bool survivesSceneLoads() const { return survives_; }

private:
    friend class Engine;
    friend class SceneBuilder;
    friend class SceneTree;
    friend class Transform;
    friend class physics_detail::SceneMirror;

    void noteMoved();
    void noteTurned(); // noted as moved only when the turn can move a shape of the physics world
    void attachChild(std::shared_ptr<GameObject> child);
    std::shared_ptr<GameObject> detachChild(GameObject& child);
    void propagateActivation(bool nowActive);

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string layer_ = "Default";
    std::string templatePath_;
    bool active_ = true;
    bool destroyed_ = false;
    bool inWorld_ = false; // false while a scene or template is still being built
    bool survives_ = false;
    bool tagListed_ = false; // in the engine's index of tags, under tag_
    bool isRoot_ = false;    // one of the engine's roots
    bool moveNoted_ = false; // in the engine's list of moved objects, at movedIndex_
    std::size_t movedIndex_ = 0;
    std::uint64_t turnAskedAt_ = 0; // the engine's shape arrangement when turnMovesShapes_ was asked
    bool turnMovesShapes_ = true;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    // The physics world's registered colliders on this object, so following a moved object
    // needs no lookup; beside the children, which the same walk reads.
    std::vector<physics_detail::ColliderSlot*> physicsColliders_;
    std::vector<std::shared_ptr<Component>> components_;
};

} // namespace eng

#include "engine/scene/component.hpp"
#include "engine/scene/component_storage.hpp"

namespace eng {

template <class T> T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy() && inWorld_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf()) continue;
        if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    auto visit = [&](auto& self, const GameObject& object) -> void {
        if (!includeInactive && !object.activeSelf()) return;
        for (const auto& c : object.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (const auto& child : object.children_) self(self, *child);
    };
    if (includeInactive || activeInHierarchy() || !inWorld_) visit(visit, *this);
    return found;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    auto component = makeComponent<T>(std::forward<Args>(args)...);
    T& ref = *component;
    ref.steps_ = detail::stepsOf<T>();
    addComponent(std::move(component));
    return ref;
}

} // namespace eng
