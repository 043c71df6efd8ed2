/*
 * Keeps the tree of scene objects with their transforms, activity and components. A parent owns
 * its children through shared pointers, while parent_ is a plain pointer back up. World placement
 * is worked out on demand and kept until a change to the object or one of its ancestors makes
 * forgetPlacement drop it. Changes to objects in the world are reported to the scene tree, the
 * step lists or the physics system. setParent brings these parts together: it moves an object to
 * another owner while holding its world position and rotation.
 */
#include "engine/scene/game_object.hpp"

#include <algorithm>
#include <utility>

#include "engine/engine.hpp"
#include "scene_tree.hpp"
#include "step_lists.hpp"

namespace eng {

// The same arithmetic as walking up the parents on every read, so kept values are exact.
void Transform::learnPlacement() const {
    if (const GameObject* parent = owner_.parent()) {
        const Transform& above = parent->transform();
        worldRotation_ = above.rotation() * localRotation_; // learns the parent's first
        worldPosition_ = above.transformPoint(localPosition_);
        // Tells the parent that a kept placement below rests on its own, so its next
        // forgetPlacement goes on to the children.
        above.childKnowsPlacement_ = true;
    } else {
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
    }
    placementKnown_ = true;
}

void Transform::forgetPlacement() {
    // Learning a child's placement learns its parent's first. Where this one is unknown, nothing
    // below is known either, and the walk can stop.
    if (!placementKnown_) return;
    placementKnown_ = false;
    if (!std::exchange(childKnowsPlacement_, false)) return; // the children's memory stays untouched
    for (const auto& child : owner_.children_) child->transform_.forgetPlacement();
}

void Transform::setPosition(Vec3 world) {
    const GameObject* parent = owner_.parent();
    // The local values are the stored truth, so a world position is first converted into the
    // parent's space.
    localPosition_ = parent ? parent->transform().inverseTransformPoint(world) : world;
    changed();
}

void Transform::setRotation(Quat world) {
    const GameObject* parent = owner_.parent();
    // Normalized so that rounding errors do not build up over repeated calls.
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->transform().rotation()) * world : world);
    turned();
}

void Transform::changed() {
    forgetPlacement();
    owner_.noteMoved();
}

void Transform::turned() {
    forgetPlacement();
    owner_.noteTurned();
}

// Each level applies its own scale, rotation and offset, so the scales of every parent count.
Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale comes first, then rotation, then offset. With scale 2, no rotation and offset (1, 0,
    // 0), the point (3, 0, 0) becomes (7, 0, 0).
    const Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    const GameObject* parent = owner_.parent();
    return parent ? parent->transform().transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const GameObject* parent = owner_.parent();
    const Vec3 inParent = parent ? parent->transform().inverseTransformPoint(world) : world;
    // Undoes transformPoint in reverse order, starting from the topmost parent. In the example
    // above, (7 - 1) / 2 gives 3 again.
    return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

ObjectRef::ObjectRef(GameObject* object) {
    if (object) ref_ = object->weak_from_this();
}

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    if (moveNoted_) engine_.tree().forgetMoved(*this);
    if (tagListed_) engine_.tree().unlistTag(*this);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // Done while tag_ still holds the tag under which the object was listed.
    if (tagListed_) engine_.tree().unlistTag(*this);
    tag_ = std::move(tag);
    engine_.tree().listTag(*this);
}

void GameObject::setLayer(std::string layer) {
    if (layer_ == layer) return;
    layer_ = std::move(layer);
    if (inWorld_ && engine_.physics()) engine_.physics()->objectLayerChanged(*this);
}

void GameObject::noteMoved() {
    // moveNoted_ lets an object be noted once, however often it moves before the flag is cleared.
    if (moveNoted_ || !inWorld_) return;
    moveNoted_ = true;
    engine_.tree().noteMoved(*this);
}

// A spinning coin's sphere stays where it is: the physics world need not look at it again.
void GameObject::noteTurned() {
    if (moveNoted_ || !inWorld_) return;
    // The answer is kept until shapeArrangement_ changes, so an object that turns all the time
    // does not ask physics each time. Without a physics system a turn counts as a move.
    if (turnAskedAt_ != engine_.shapeArrangement_) {
        const PhysicsSystem* physics = engine_.physics();
        turnMovesShapes_ = !physics || physics->turnMovesShapes(*this);
        turnAskedAt_ = engine_.shapeArrangement_;
    }
    if (turnMovesShapes_) noteMoved();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    // Taken before active_ changes. Under an inactive parent the answer is false both before and
    // after, so no component is told.
    const bool wasActive = activeInHierarchy();
    active_ = active;
    if (inWorld_ && destroyed_) engine_.stepLists().checkActivityEachStep(true); // its components are not told until it leaves
    if (!inWorld_ || destroyed_) return;
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) propagateActivation(nowActive);
}

void GameObject::propagateActivation(bool nowActive) {
    // Children first learn of a deactivation after their parent, as they are visited in tree order.
    if (nowActive) engine_.tree().objectActivated(*this);
    else engine_.tree().objectDeactivated(*this);
    const auto children = children_; // a step may reparent or add children
    // A child that is itself inactive keeps its subtree inactive either way. One that a hook moved
    // to another parent is skipped, since setParent has dealt with its activity.
    for (const auto& child : children)
        if (child->active_ && child->parent_ == this) child->propagateActivation(nowActive);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::string GameObject::path() const {
    // A child Bar of the root Hud gets the path /Hud/Bar.
    return parent_ ? parent_->path() + "/" + name_ : "/" + name_;
}

void GameObject::attachChild(std::shared_ptr<GameObject> child) {
    child->parent_ = this;
    child->transform_.forgetPlacement();
    children_.push_back(std::move(child));
}

std::shared_ptr<GameObject> GameObject::detachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    // Moved out before the erase, which would otherwise drop the parent's ownership; the caller
    // now holds the object.
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    owned->transform_.forgetPlacement();
    return owned;
}

void GameObject::setParent(GameObject* newParent) {
    // A new parent from the object's own subtree would close a loop, and walks up parent_, as in
    // root, would never end.
    if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(*this))) return;
    // Position, rotation and activity depend on the old ancestors, so they are read before
    // detaching.
    const Vec3 position = transform_.position();
    const Quat rotation = transform_.rotation();
    const bool wasActive = activeInHierarchy();
    // Keeps the object alive between leaving one owner and joining the next.
    std::shared_ptr<GameObject> self;
    if (parent_) self = parent_->detachChild(*this);
    else self = engine_.tree().detachRoot(*this);
    if (!self) return;
    if (newParent) newParent->attachChild(std::move(self));
    else engine_.tree().attachRoot(std::move(self));
    // Both calls convert into the new parent's space and so must follow the attaching. The local
    // scale is left alone: moved from the top level under a parent scaled by 2, the object appears
    // twice as large.
    transform_.setPosition(position);
    transform_.setRotation(rotation);
    if (inWorld_ && engine_.physics()) engine_.physics()->objectReparented(*this);
    const bool nowActive = activeInHierarchy();
    if (inWorld_ && wasActive != nowActive) propagateActivation(nowActive);
}

Component* GameObject::getComponent(std::string_view typeName) const {
    // Compares the exact type name, so the name of a base class does not find a derived component.
    // Among several of one type, the first in the list is returned.
    for (const auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::addComponent(std::shared_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    // typeid on the reference gives the object's real class and not Component, so the entry found
    // is that of the derived type.
    c.type_ = &engine_.types().infoFor(std::type_index(typeid(c)), typeid(c).name());
    // The type's steps are a default; a component that already has its own keeps them.
    if (c.steps_ == kStepsUnknown) c.steps_ = c.type_->steps;
    components_.push_back(std::move(component));
    if (!inWorld_) return;
    engine_.tree().componentAdded(c);
}

} // namespace eng
