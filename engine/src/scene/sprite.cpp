/*
 * Builds a shared sprite from a texture it takes over, a pivot and a number of pixels per unit.
 */
#include "engine/scene/assets.hpp"

namespace eng {

std::shared_ptr<const Sprite> Sprite::fromTexture(Texture texture, Vec2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<const Texture>(std::move(texture));
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

} // namespace eng
