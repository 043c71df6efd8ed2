/*
 * Holds the live object tree and carries objects into and out of it. adopt and componentAdded
 * enter components into the step lists and wake them through activateComponent; destroy only
 * queues, and flushDestroyed later disables, retires and unlinks what was queued. Steps such as
 * awake and onDestroy run in the middle of this and may call back in, which is why flags are
 * tested again between calls. tagged_ and moved_ hold raw pointers, so an object must leave them
 * before it is freed.
 */
#include "scene_tree.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "scheduler.hpp"
#include "step_lists.hpp"

namespace eng {

void SceneTree::adopt(std::vector<std::shared_ptr<GameObject>> roots, GameObject* parent, bool sceneLoad) {
    std::vector<Component*> awakening;
    auto enter = [&](auto& self, GameObject& object) -> void {
        object.inWorld_ = true;
        for (const auto& c : object.components_) {
            steps_.enter(*c);
            if (object.activeInHierarchy()) awakening.push_back(c.get());
        }
        for (const auto& child : object.children_) self(self, *child);
    };
    std::vector<GameObject*> adopted;
    for (auto& root : roots) {
        adopted.push_back(root.get());
        if (parent) parent->attachChild(std::move(root));
        else attachRoot(std::move(root));
    }
    // Entered only after every root is attached, so activeInHierarchy is asked with the final
    // parents in place and the first awake already finds the whole set in the tree.
    for (GameObject* object : adopted) enter(enter, *object);
    // Only a scene load orders awake by executionOrder, lowest first. Equal orders keep the order
    // of the walk: 0, -5, 0 becomes -5 and then the two zeros as they came.
    if (sceneLoad)
        std::stable_sort(awakening.begin(), awakening.end(), [](const Component* a, const Component* b) {
            return a->type_->executionOrder < b->type_->executionOrder;
        });
    // An earlier awake can switch off the object of a later component, so activity is tested
    // again. One skipped here keeps awoken_ false and is woken when objectActivated runs for its
    // object.
    for (Component* c : awakening)
        if (!c->destroyed_ && c->object_->activeInHierarchy()) activateComponent(*c);
}

void SceneTree::componentAdded(Component& component) {
    steps_.enter(component);
    if (component.object_->activeInHierarchy()) activateComponent(component);
}

void SceneTree::activateComponent(Component& c) {
    // The flag is set before the call, so a nested activation out of awake cannot wake the
    // component twice.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Tested after awake, which may have changed any of these; a disabled component is woken but
    // gets no enable.
    if (c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy()) c.deliverEnable();
}

void SceneTree::objectActivated(GameObject& object) {
    // A copy, because awake or an enable step may add components and so invalidate iterators into
    // the live list.
    const auto components = object.components_;
    for (const auto& c : components)
        if (!c->destroyed_ && object.activeInHierarchy()) activateComponent(*c);
}

void SceneTree::objectDeactivated(GameObject& object) {
    const auto components = object.components_;
    for (const auto& c : components) {
        if (!c->destroyed_) c->deliverDisable();
        scheduler_.stopRoutines(*c);
    }
    if (PhysicsSystem* physics = engine_.physics()) physics->objectDeactivated(object);
}

void SceneTree::destroy(GameObject& object) {
    // The mark is set at once, so a second call does nothing and an object is queued only once.
    if (object.destroyed_) return;
    object.destroyed_ = true;
    destroyQueue_.push_back(object.weak_from_this());
}

// No mark is set here: for a component queued twice, flushDestroyed finds destroyed_ set at the
// second entry and skips it.
void SceneTree::destroy(Component& component) { componentDestroyQueue_.push_back(component.weak_from_this()); }

void SceneTree::flushDestroyed() {
    // onDestroy and disable steps may queue more, so passes go on until both queues stay empty.
    // Moving the queues out first puts such additions into the next pass, not into a list being
    // iterated.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto objects = std::move(destroyQueue_);
        auto components = std::move(componentDestroyQueue_);
        destroyQueue_.clear();
        componentDestroyQueue_.clear();

        std::vector<std::shared_ptr<GameObject>> doomed;
        for (const auto& weak : objects)
            if (auto object = weak.lock()) doomed.push_back(object);
        for (const auto& object : doomed)
            if (object->inWorld_ && object->activeInHierarchy()) {
                object->active_ = false; // the subtree leaves the active hierarchy once
                object->propagateActivation(false);
            }
        auto retire = [&](auto& self, GameObject& object) -> void {
            object.destroyed_ = true;
            for (const auto& c : object.components_) {
                scheduler_.stopRoutines(*c);
                // With a parent and its child both queued, the child is walked twice; destroyed_,
                // set just below, keeps onDestroy to one call. A component that never woke gets
                // none.
                if (c->awoken_ && !c->destroyed_) c->onDestroy();
                c->destroyed_ = true;
                steps_.stateChanged(*c);
            }
            if (PhysicsSystem* physics = engine_.physics()) physics->objectDestroyed(object);
            for (const auto& child : object.children_) self(self, *child);
        };
        for (const auto& object : doomed) retire(retire, *object);

        std::vector<std::shared_ptr<Component>> doomedComponents;
        for (const auto& weak : components) {
            auto c = weak.lock();
            // Also skips a component whose object was retired in this same pass.
            if (!c || c->destroyed_) continue;
            c->deliverDisable();
            scheduler_.stopRoutines(*c);
            if (c->awoken_) c->onDestroy();
            c->destroyed_ = true;
            steps_.stateChanged(*c);
            doomedComponents.push_back(c);
        }

        // The step lists are purged while doomed and doomedComponents still own everything, before
        // any of the components can be freed.
        steps_.purge();
        for (const auto& c : doomedComponents) std::erase(c->object_->components_, c);
        detachAll(doomed);
    }
    steps_.checkActivityEachStep(false);
}

void SceneTree::destroyAll() {
    for (const auto& root : roots_) destroy(*root);
    flushDestroyed();
    // An object someone still holds must not reach back into this engine when it goes.
    for (GameObject* object : moved_)
        if (object) object->moveNoted_ = false;
    moved_.clear();
    for (auto& [tag, objects] : tagged_)
        for (GameObject* object : objects) object->tagListed_ = false;
    tagged_.clear();
}

// Each parent's list of children (or the roots) is filtered once, however many leave it.
void SceneTree::detachAll(const std::vector<std::shared_ptr<GameObject>>& leaving) {
    if (leaving.empty()) return;
    std::unordered_set<const GameObject*> gone;
    std::vector<GameObject*> parents;
    bool roots = false;
    for (const auto& object : leaving) {
        gone.insert(object.get());
        if (!object->parent_) roots = true;
        else if (parents.empty() || parents.back() != object->parent_) parents.push_back(object->parent_);
    }
    // The loop above drops only repeats in a row: parents P, P, Q, P are collected as P, Q, P.
    // Sorting brings equal ones together for unique.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    auto leaves = [&](const std::shared_ptr<GameObject>& o) { return gone.contains(o.get()); };
    for (GameObject* parent : parents) std::erase_if(parent->children_, leaves);
    if (roots) std::erase_if(roots_, leaves);
    for (const auto& object : leaving) {
        object->parent_ = nullptr;
        object->isRoot_ = false;
        object->transform_.forgetPlacement();
    }
}

std::shared_ptr<GameObject> SceneTree::detachRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->isRoot_ = false;
    return owned;
}

void SceneTree::attachRoot(std::shared_ptr<GameObject> object) {
    object->isRoot_ = true;
    roots_.push_back(std::move(object));
}

GameObject* SceneTree::find(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    GameObject* found = nullptr;
    std::size_t start = 1;
    // The first root with a matching name is taken for good: with two roots named A, of which only
    // the second has a child B, /A/B gives null. Inactive objects are found too.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (!found) {
            for (const auto& r : roots_)
                if (r->name() == part) {
                    found = r.get();
                    break;
                }
        } else {
            found = found->findChild(part);
        }
        if (!found) return nullptr;
        start = end + 1;
    }
    return found;
}

void SceneTree::forEachObject(const std::function<void(GameObject&)>& visit) const {
    auto walk = [&](auto& self, GameObject& o) -> void {
        visit(o);
        for (const auto& c : o.children()) self(self, *c);
    };
    const auto roots = roots_;
    for (const auto& r : roots) walk(walk, *r);
}

namespace {
constexpr std::string_view kDefaultTag = "Untagged";
constexpr std::size_t kOrderedCandidates = 8; // more found: one walk of the tree orders them cheaper

// Whether `object` is in the tree under the roots with it and every object above it active.
bool reachedActive(const GameObject& object) {
    const GameObject* top = &object;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) return false;
        top = o;
    }
    return top->isRoot();
}

// The objects from the root down to `object`.
std::vector<const GameObject*> lineOf(const GameObject& object) {
    std::vector<const GameObject*> line;
    for (const GameObject* o = &object; o; o = o->parent()) line.push_back(o);
    std::reverse(line.begin(), line.end());
    return line;
}

template <class List> std::size_t indexIn(const List& list, const GameObject* object) {
    return static_cast<std::size_t>(
        std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == object; }) - list.begin());
}
} // namespace

void SceneTree::listTag(GameObject& object) {
    if (object.tag_ == kDefaultTag) return;
    tagged_[object.tag_].push_back(&object);
    object.tagListed_ = true;
}

void SceneTree::unlistTag(GameObject& object) {
    object.tagListed_ = false;
    // Looks the list up by the current tag_, so it must run before tag_ changes.
    const auto found = tagged_.find(object.tag_);
    if (found == tagged_.end()) return;
    auto& objects = found->second;
    // The last entry fills the gap, which avoids shifting but leaves the list in no tree order, so
    // findWithTag has to order what it takes from it.
    if (auto at = std::find(objects.begin(), objects.end(), &object); at != objects.end()) {
        *at = objects.back();
        objects.pop_back();
    }
    if (objects.empty()) tagged_.erase(found);
}

// Depth first, roots in order: the first object with the tag that is active with all above it.
GameObject* SceneTree::findWithTag(std::string_view tag) const {
    auto walkTree = [&]() -> GameObject* {
        GameObject* found = nullptr;
        auto walk = [&](auto& self, GameObject& o) -> void {
            if (found || !o.activeSelf()) return;
            if (o.compareTag(tag)) {
                found = &o;
                return;
            }
            for (const auto& c : o.children()) self(self, *c);
        };
        for (const auto& r : roots_) walk(walk, *r);
        return found;
    };
    // listTag leaves objects with the default tag out, so only a walk can find them.
    if (tag == kDefaultTag) return walkTree();
    const auto listed = tagged_.find(tag);
    if (listed == tagged_.end()) return nullptr;
    std::vector<GameObject*> candidates;
    for (GameObject* object : listed->second)
        if (reachedActive(*object)) candidates.push_back(object);
    if (candidates.size() > kOrderedCandidates) return walkTree();
    GameObject* first = nullptr;
    for (GameObject* object : candidates)
        if (!first || comesFirst(*object, *first)) first = object;
    return first;
}

// Whether `a` comes before `b` in a depth-first walk of the tree, roots in order.
bool SceneTree::comesFirst(const GameObject& a, const GameObject& b) const {
    const auto lineA = lineOf(a), lineB = lineOf(b);
    std::size_t depth = 0;
    while (depth < lineA.size() && depth < lineB.size() && lineA[depth] == lineB[depth]) ++depth;
    if (depth == lineA.size()) return true;  // a is b or above it
    if (depth == lineB.size()) return false; // b is above a
    if (depth == 0) return indexIn(roots_, lineA[0]) < indexIn(roots_, lineB[0]);
    // The lines part just below a shared ancestor: for Root/X/Y and Root/Z depth is 1, and the
    // places of X and Z among Root's children decide.
    const auto& siblings = lineA[depth - 1]->children();
    return indexIn(siblings, lineA[depth]) < indexIn(siblings, lineB[depth]);
}

std::vector<GameObject*> SceneTree::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    // Walks the whole tree, inactive branches included, so the result is in tree order and the
    // default tag works too.
    forEachObject([&](GameObject& o) {
        if (o.compareTag(tag) && o.activeInHierarchy()) found.push_back(&o);
    });
    return found;
}

void SceneTree::noteMoved(GameObject& object) {
    // The index lets forgetMoved clear the entry without a search. An object may be noted once
    // between takes; a second entry would overwrite the index and leave the first pointer behind.
    object.movedIndex_ = moved_.size();
    moved_.push_back(&object);
}

// Only for an object noted since the last take, as its index is stale otherwise. The entry is
// nulled, not erased, so that the other objects' indices stay right.
void SceneTree::forgetMoved(const GameObject& object) { moved_[object.movedIndex_] = nullptr; }

const std::vector<GameObject*>& SceneTree::takeMovedObjects() {
    // The returned list is reused by the next call, and forgetMoved does not reach it, so its
    // pointers must be used before any of those objects is freed.
    movedTaken_.clear();
    for (GameObject* object : moved_)
        if (object) {
            object->moveNoted_ = false;
            movedTaken_.push_back(object);
        }
    moved_.clear();
    return movedTaken_;
}

} // namespace eng
