#pragma once

#include "engine/scene/assets.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/base/math.hpp"

namespace eng {

// How a surface looks: a plain record inside the components that draw (MeshRenderer,
// TerrainRenderer layers). Colours are sRGB as a designer picks them; alpha below 1 draws
// the surface see-through.
struct Material {
    Vec4 color{1.f};                // base colour, multiplied with the texture
    SpriteRef texture;              // a picture of the content folder, or null for plain colour
    Vec3 emission{0.f};             // light the surface gives off itself (glowing rings)
    Vec2 tiling{1.f};               // texture repeats per mesh texture unit
    Vec2 textureOffset{0.f};        // texture units; game code moves it (scrolling water)
    Vec2 scroll{0.f};               // texture units per second of game time, added to the offset
    float smoothness = 0.2f;        // 0 matte .. 1 mirror-like highlight
    bool unlit = false;             // colour as is, no light or shadow (effects, markers)
    bool water = false;             // a water surface: the texture is its normal map (moved by the
                                    // offset and scroll), the colour the deep water's, the sky mirrored

    bool transparent() const { return color.a < 0.999f; }

    static void describe(RecordFields<Material>& r) {
        r.field("color", &Material::color);
        r.field("texture", &Material::texture);
        r.field("emission", &Material::emission);
        r.field("tiling", &Material::tiling);
        r.field("textureOffset", &Material::textureOffset);
        r.field("scroll", &Material::scroll);
        r.field("smoothness", &Material::smoothness);
        r.field("unlit", &Material::unlit);
        r.field("water", &Material::water);
    }
};

} // namespace eng
