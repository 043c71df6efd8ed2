/*
 * Keeps enabled cameras in the RenderWorld's camera list, joining on enable and leaving on
 * disable. RenderWorld::activeCamera picks from that list, so a disabled camera drops out.
 */
#include "engine/looks/camera.hpp"

#include "engine/engine.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

void Camera::onEnable() { entry_.join(RenderWorld::of(engine()).cameras, this); }
void Camera::onDisable() { entry_.leave(); }

void Camera::reflect(TypeRegistry& types) {
    types.add<Camera>("Camera")
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("fieldOfView", &Camera::fieldOfView);
}

} // namespace eng
