#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include <cstdint>

#include "engine/scene/routine.hpp"

namespace eng {

class Engine;
class GameObject;
class Log;
class SceneTree;
class Scheduler;
class StepLists;
class Transform;
class TypeRegistry;
struct TypeInfo;

// A behaviour attached to a scene object. The engine calls the virtual steps at fixed
// moments of the frame (see Engine::step for the order).
// The per-frame steps a component type overrides; the engine only walks those.
enum ComponentSteps : std::uint8_t {
    kUpdateStep = 1,
    kLateUpdateStep = 2,
    kFixedUpdateStep = 4,
    kEveryStep = kUpdateStep | kLateUpdateStep | kFixedUpdateStep,
    kStepsUnknown = 0x80, // read from the type's registration when added
};

namespace detail {
template <class T> constexpr std::uint8_t stepsOf();
}

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    Log& log() const;

    // A disabled component gets no steps but keeps its routines and delayed calls.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    const TypeInfo& type() const { return *type_; }
    // Creation order in the world: among components of one execution order, the order of their steps.
    std::uint64_t sequence() const { return sequence_; }
    const std::string& typeName() const;

    // Runs the registered operation `operation` after `seconds` of game time, even if the
    // object is inactive by then; not once the component is destroyed.
    void invoke(std::string_view operation, float seconds);
    // Starts a routine owned by this component; it runs at once up to its first wait and
    // ends when the object is deactivated or destroyed.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Logs the missing reference of a broken scene, once per field; returns whether the
    // reference is there, so callers can stop:
    //   if (!require(Env, "Env")) return;
    template <class Ref> bool require(const Ref& ref, std::string_view field) const {
        if (ref) return true;
        reportMissing(field);
        return false;
    }
    void reportMissing(std::string_view field) const;
    // Shows or hides the object of a reference (an object, or a component's object); a missing
    // one is reported under `field` as require() does.
    template <class Ref> void show(const Ref& ref, std::string_view field, bool visible) const {
        if (!require(ref, field)) return;
        if constexpr (requires { ref->setActive(visible); }) ref->setActive(visible);
        else ref->gameObject().setActive(visible);
    }

    // Host steps.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onTriggerStay(GameObject& /*other*/) {}
    virtual void onTriggerExit(GameObject& /*other*/) {}
    virtual void onCollisionEnter(GameObject& /*other*/) {}

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneBuilder;
    friend class SceneTree;
    friend class Scheduler;
    friend class StepLists;

    // Keeps the engine's per-step lists and start-up queue in line with this component's state.
    void stateChanged();

    // The activation and deactivation steps alternate, whatever a step switches on or off
    // while the engine is still walking the objects.
    void deliverEnable();
    void deliverDisable();

    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint64_t sequence_ = 0; // creation order, ties the execution order
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enableDelivered_ = false; // onEnable was called and onDisable not since
    bool stepping_ = false;        // started, enabled, active, not destroyed: gets its per-frame steps
    bool startQueued_ = false;
    bool hadRoutines_ = false;     // started a routine once: stopping has slots to look for
    std::uint8_t steps_ = kStepsUnknown;
    std::uint8_t listedIn_ = 0;    // the step lists holding it
};

namespace detail {
// Whether T (or a class between it and Component) overrides each per-frame step. A step
// declared where it cannot be named from here is taken as overridden.
template <class T> constexpr std::uint8_t stepsOf() {
    std::uint8_t steps = 0;
    if constexpr (!requires { &T::update; }) steps |= kUpdateStep;
    else if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) steps |= kUpdateStep;
    if constexpr (!requires { &T::lateUpdate; }) steps |= kLateUpdateStep;
    else if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) steps |= kLateUpdateStep;
    if constexpr (!requires { &T::fixedUpdate; }) steps |= kFixedUpdateStep;
    else if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) steps |= kFixedUpdateStep;
    return steps;
}
} // namespace detail

// A checked reference to a component of type T, empty once its object is destroyed.
template <class T> class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component) : raw_(component) {
        if (component) ref_ = std::static_pointer_cast<T>(component->shared_from_this());
    }
    // Read on the game's thread, where components are freed: whether the component is still
    // owned is one load, not the two atomic count changes of locking the weak reference.
    T* get() const { return raw_ && !ref_.expired() && !raw_->isDestroyed() ? raw_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* raw_ = nullptr;
    std::weak_ptr<T> ref_;
};

} // namespace eng
