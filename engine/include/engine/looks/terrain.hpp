#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/assets.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/base/math.hpp"
#include "engine/looks/render_world.hpp"

namespace eng {

// One paint layer of a terrain: a picture repeated every `tileSize` world units along X and Z.
struct TerrainLayer {
    SpriteRef texture;
    float tileSizeX = 700.f;
    float tileSizeZ = 700.f;
};

// How much of each of the first four paint layers shows where: RGBA pixels stretched over the
// whole grid (row 0 at z = 0), channel k the weight of layer k. Empty: layer 0 everywhere.
struct PaintMap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool empty() const { return rgba.empty(); }
    // Weights of layers 0..3 at grid fraction (u, v) in 0..1, nearest pixel, summing to 1.
    Vec4 weightsAt(float u, float v) const;
};

class Content;
struct TerrainData;
using TerrainDataRef = std::shared_ptr<TerrainData>;
// Reads a terrain data file of the folder; throws ContentError naming the file and what is wrong.
TerrainDataRef readTerrainData(Content& content, std::string_view relativePath);

// A terrain data file of the content folder: a height grid and the paint layers it is drawn
// with, e.g. {"width": 2, "depth": 2, "cellSize": 500, "heights": [0, ...],
// "layers": [{"texture": "textures/grass.png", "tileSize": [700, 700]}]}. Heights may come from
// a greyscale picture instead: "heightMap": {"file": "terrains/h.png", "low": -20, "high": 120}
// of (width + 1) x (depth + 1) pixels; the paint weights from "paintMap": "terrains/p.png".
// Sample (x, z) lies at local (x * cellSize, heights[z * (width + 1) + x], z * cellSize). One
// instance per file for the whole run, shared by every field that names it: repainting it
// repaints every terrain built from it, in this scene and the next.
struct TerrainData {
    std::string path;
    int width = 0;       // cells along X
    int depth = 0;       // cells along Z
    float cellSize = 1.f; // metres
    std::vector<float> heights;
    std::vector<TerrainLayer> layers;
    PaintMap paint;

    float heightAt(int x, int z) const { return heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(width + 1) + x]; }
    // Counts changes of the heights or the paint map, which the renderer uploads again; callers
    // that edit them call changed(). Layers are read each frame and need no call.
    std::uint64_t revision() const { return revision_; }
    void changed() { ++revision_; }
    // The lowest and highest height, metres ({0, 0} without heights). Loading finds it while
    // it checks the heights; data made or edited in code has it found on the first call after
    // a change.
    std::pair<float, float> heightRange() const;

private:
    friend TerrainDataRef readTerrainData(Content& content, std::string_view relativePath);
    std::uint64_t revision_ = 0;
    mutable std::pair<float, float> range_{0.f, 0.f};
    mutable std::uint64_t rangeRevision_ = ~std::uint64_t{0}; // the revision range_ belongs to
};

// A terrain in the scene: its data drawn at the object's placement, the grid extending along
// +X and +Z from the object. Listed for drawing while active.
class Terrain : public Component {
public:
    static void reflect(TypeRegistry& types);
    TerrainDataRef terrainData;

    void onEnable() override;
    void onDisable() override;

private:
    SetEntry<Terrain> entry_;
};

template <> struct FieldCodec<TerrainDataRef> {
    static void read(const nlohmann::json& j, TerrainDataRef& v, ReadContext& ctx);
    static nlohmann::json write(const TerrainDataRef& v);
};

} // namespace eng
