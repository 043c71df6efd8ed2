/*
 * Turns JSON terrain files into height grids with texture layers, and maps terrain fields to and
 * from a file path. Reading a field asks the ReadContext to load the path, and the loader defined
 * here refuses with a FieldError. The parsing itself is in readTerrainData, which reports bad
 * content as a ContentError carrying the file path.
 */
#include "engine/terrain.hpp"

#include <string>

#include "engine/content.hpp"

namespace eng {

TerrainDataRef ReadContext::loadTerrainData(std::string_view path) {
    throw FieldError("terrain data '" + std::string(path) + "' cannot be read here");
}

void FieldCodec<TerrainDataRef>::read(const nlohmann::json& j, TerrainDataRef& v, ReadContext& ctx) {
    if (j.is_null()) v = {};
    else if (j.is_string()) v = ctx.loadTerrainData(j.get<std::string>());
    else throwExpected("a terrain data file path or null", j);
}

// Only the path is written, so heights and layers stay in their own file; an empty reference
// becomes null, which read accepts.
nlohmann::json FieldCodec<TerrainDataRef>::write(const TerrainDataRef& v) { return v ? nlohmann::json(v->path) : nlohmann::json(); }

TerrainDataRef readTerrainData(Content& content, std::string_view relativePath) {
    const std::string path(relativePath);
    const nlohmann::json j = content.readJson(path);
    auto fail = [&](const std::string& field, const std::string& message) -> ContentError {
        return ContentError(path, "", field, message);
    };
    auto data = std::make_shared<TerrainData>();
    data->path = path;
    // Values of the wrong JSON type, or a root that is not an object, throw here and are rethrown
    // as a ContentError.
    try {
        data->width = j.value("width", 0);
        data->depth = j.value("depth", 0);
        data->cellSize = j.value("cellSize", 1.f);
        if (j.contains("heights")) data->heights = j.at("heights").get<std::vector<float>>();
    } catch (const nlohmann::json::exception& e) {
        throw fail("", e.what());
    }
    // The negated comparison also rejects a NaN cell size, which a plain <= 0 test would let
    // through.
    if (data->width < 0 || data->depth < 0 || !(data->cellSize > 0.f)) throw fail("width", "needs a grid of positive size");
    // Samples sit on the cell corners: a grid of 2 x 3 cells needs 3 x 4 = 12.
    const auto samples = static_cast<std::size_t>(data->width + 1) * static_cast<std::size_t>(data->depth + 1);
    // Absent heights mean flat ground; filling them must come before the size check, which an
    // empty list would fail.
    if (data->heights.empty()) data->heights.assign(samples, 0.f);
    if (data->heights.size() != samples) throw fail("heights", "needs (width + 1) x (depth + 1) = " + std::to_string(samples) + " samples");
    for (const auto& layer : j.value("layers", nlohmann::json::array())) {
        TerrainLayer out;
        if (!layer.is_object() || !layer.contains("texture") || !layer["texture"].is_string())
            throw fail("layers", "each layer needs a \"texture\" file");
        out.texture = content.loadSprite(layer["texture"].get<std::string>());
        if (layer.contains("tileSize")) {
            const auto& size = layer["tileSize"];
            if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number())
                throw fail("layers", "tileSize needs [x, z]");
            out.tileSizeX = size[0].get<float>();
            out.tileSizeZ = size[1].get<float>();
        }
        data->layers.push_back(std::move(out));
    }
    return data;
}

} // namespace eng
