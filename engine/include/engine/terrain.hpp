#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/field_codec.hpp"
#include "engine/math.hpp"

namespace eng {

// One paint layer of a terrain: a picture repeated every `tileSize` world units along X and Z.
struct TerrainLayer {
    SpriteRef texture;
    float tileSizeX = 700.f;
    float tileSizeZ = 700.f;
};

// A terrain data file of the content folder: a height grid and the paint layers it is drawn
// with, e.g. {"width": 2, "depth": 2, "cellSize": 500, "heights": [0, ...],
// "layers": [{"texture": "textures/grass.png", "tileSize": [700, 700]}]}. Sample (x, z) lies
// at local (x * cellSize, heights[z * (width + 1) + x], z * cellSize). One instance per file
// for the whole run, shared by every field that names it: repainting it repaints every terrain
// built from it, in this scene and the next.
struct TerrainData {
    std::string path;
    int width = 0;       // cells along X
    int depth = 0;       // cells along Z
    float cellSize = 1.f; // metres
    std::vector<float> heights;
    std::vector<TerrainLayer> layers;
};
using TerrainDataRef = std::shared_ptr<TerrainData>;

// A terrain in the scene: its data drawn at the object's placement, the grid extending along
// +X and +Z from the object. Plain state until drawing reads it.
class Terrain : public Component {
public:
    TerrainDataRef terrainData;
};

class Content;
// Reads a terrain data file of the folder; throws ContentError naming the file and what is wrong.
TerrainDataRef readTerrainData(Content& content, std::string_view relativePath);

template <> struct FieldCodec<TerrainDataRef> {
    static void read(const nlohmann::json& j, TerrainDataRef& v, ReadContext& ctx);
    static nlohmann::json write(const TerrainDataRef& v);
};

} // namespace eng
