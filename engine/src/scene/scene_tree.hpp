#pragma once

#include <functional>
#include <map>
#include <string>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Engine;
class GameObject;
class Scheduler;
class StepLists;

// The objects in the world: the roots and their children, the objects moved since the physics
// last looked, and those destroyed this frame. Owns the share of a component's life that
// follows its object: awake, enable and disable as the object enters the world, is switched on
// or off, and destroy when it leaves.
class SceneTree {
public:
    SceneTree(Engine& engine, StepLists& steps, Scheduler& scheduler) : engine_(engine), steps_(steps), scheduler_(scheduler) {}
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // Built objects enter the world under `parent` (nullptr: as roots); their active
    // components wake, in execution order for a scene load, else in tree order.
    void adopt(std::vector<std::shared_ptr<GameObject>> roots, GameObject* parent, bool sceneLoad);
    // A component added to an object already in the world.
    void componentAdded(Component& component);
    void objectActivated(GameObject& object);
    void objectDeactivated(GameObject& object);

    void destroy(GameObject& object);   // at the end of the frame
    void destroy(Component& component); // at the end of the frame
    // Destroyed objects and components leave the world, and what their leaving destroyed.
    void flushDestroyed();
    // Every object leaves (the engine goes); no one that still holds one is told of it.
    void destroyAll();

    std::shared_ptr<GameObject> detachRoot(GameObject& object);
    void attachRoot(std::shared_ptr<GameObject> object);
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* find(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // The index of tagged objects, so a search by tag visits the few that carry it.
    void listTag(GameObject& object);
    void unlistTag(GameObject& object);

    void noteMoved(GameObject& object);
    void forgetMoved(const GameObject& object); // it leaves while listed as moved
    const std::vector<GameObject*>& takeMovedObjects();

private:
    void activateComponent(Component& component);
    void detachAll(const std::vector<std::shared_ptr<GameObject>>& leaving);
    bool comesFirst(const GameObject& a, const GameObject& b) const;

    Engine& engine_;
    StepLists& steps_;
    Scheduler& scheduler_;
    // Every object with a tag other than the default, by tag; filled before roots_ goes, so
    // the objects leaving with it can still take themselves off.
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<GameObject*> moved_;      // nullptr where one left after it moved
    std::vector<GameObject*> movedTaken_; // the last takeMovedObjects(), kept for its memory
    std::vector<std::weak_ptr<GameObject>> destroyQueue_;
    std::vector<std::weak_ptr<Component>> componentDestroyQueue_;
};

} // namespace eng
