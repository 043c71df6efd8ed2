#pragma once

#include "engine/scene/component.hpp"
#include "engine/looks/render_world.hpp"

namespace eng {

// The view the window draws from: the first active camera of the scene, at its object's
// placement, looking along its forward axis. The listener hears from it too.
class Camera : public Component {
public:
    static void reflect(TypeRegistry& types);
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000.f; // metres
    float fieldOfView = 60.f;    // degrees, vertical

    void onEnable() override;
    void onDisable() override;

private:
    SetEntry<Camera> entry_;
};

} // namespace eng
