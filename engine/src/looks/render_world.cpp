/*
 * Holds the per-engine RenderWorld service that cameras, skies and other visible components join,
 * and picks the active camera and sky from its lists.
 */
#include "engine/looks/render_world.hpp"

#include <memory>

#include "engine/looks/camera.hpp"
#include "engine/engine.hpp"
#include "engine/looks/sky_material.hpp"

namespace eng {

RenderWorld& RenderWorld::of(Engine& engine) {
    // The service is made on first request, so components may enable in any order.
    if (auto* world = engine.service<RenderWorld>()) return *world;
    engine.setService(std::make_shared<RenderWorld>());
    return *engine.service<RenderWorld>();
}

Camera* RenderWorld::activeCamera() const { return cameras.items().empty() ? nullptr : cameras.items().back(); }
Skybox* RenderWorld::activeSky() const { return skies.items().empty() ? nullptr : skies.items().back(); }

} // namespace eng
