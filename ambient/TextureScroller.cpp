/*
 * Derives the offset from the absolute game time instead of adding steps, so no error builds up.
 */
#include "ambient/TextureScroller.hpp"

#include "engine/engine.hpp"

void TextureScroller::start() {
    // A renderer on the same object replaces one set by the scene; otherwise the scene's reference
    // stays.
    if (auto* own = gameObject().getComponent<eng::MeshRenderer>()) rend = own;
    require(rend, "rend");
}

void TextureScroller::update() {
    if (!rend) return;
    const auto t = static_cast<float>(engine().time().time());
    rend->material.textureOffset = direction_ * (t * scrollSpeed);
}
