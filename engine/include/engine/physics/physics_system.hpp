#pragma once

#include <memory>

namespace eng {

class Engine;
class GameObject;

// The physics world under the engine's contacts. The engine calls step() once per fixed
// step, after the components' physics steps; the system reports contacts through
// Engine::dispatchContact after it has finished stepping.
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    virtual void step(float seconds) = 0;
    // The object left the active hierarchy: its overlaps end without exit reports.
    virtual void objectDeactivated(GameObject& /*object*/) {}
    virtual void objectDestroyed(GameObject& /*object*/) {}
    // The object went under another parent, or took another layer.
    virtual void objectReparented(GameObject& /*object*/) {}
    virtual void objectLayerChanged(GameObject& /*object*/) {}
    // Whether turning `object` in place can move a shape the system placed: when not, a turn
    // leaves the object off the engine's list of moved objects. Asked again after the engine
    // is told the shapes were rearranged (Engine::shapesRearranged).
    virtual bool turnMovesShapes(const GameObject& /*object*/) const { return true; }
};

// The physics an engine starts with (on Bullet), taking in what is already active in `engine`.
std::unique_ptr<PhysicsSystem> makePhysicsWorld(Engine& engine);

} // namespace eng
