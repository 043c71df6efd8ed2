#pragma once

#include <vector>

#include "engine/scene/assets.hpp"
#include "engine/scene/field_codec.hpp"

// One terrain look: its textures in the order of the terrain's paint layers.
struct TerrainTexture {
    std::vector<eng::SpriteRef> Textures;

    static void describe(eng::RecordFields<TerrainTexture>& r) { r.field("Textures", &TerrainTexture::Textures); }
};
