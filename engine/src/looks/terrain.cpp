/*
 * Reads terrain data files into height samples, an optional paint map and texture layers, and
 * lists enabled terrains in the RenderWorld. readTerrainData settles the grid size first, because
 * heights from either source must match it, and hands back the data only once every part has
 * passed its checks. Errors are raised as ContentError with the terrain file's path and, where
 * known, the field at fault. In component data a terrain is stored as just its file path, through
 * FieldCodec.
 */
#include "engine/looks/terrain.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/content.hpp"
#include "engine/engine.hpp"
#include "engine/looks/texture.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

namespace {

// 64 MiB, passed as the limit on the picture file's bytes, not on its decoded size.
constexpr std::size_t kLargestPicture = 64 * 1024 * 1024;

// A picture named by the terrain file; a missing one is an error of the terrain file's field.
std::vector<std::uint8_t> pictureBytes(Content& content, const std::string& file, const std::string& path, const char* field) {
    try {
        return content.readBytes(file, kLargestPicture);
    } catch (const ContentError& e) {
        // Rethrown under the terrain file's path, so the message points to the field that named
        // the picture.
        throw ContentError(path, "", field, e.what());
    }
}

// "heightMap": {"file": ..., "low": metres, "high": metres}: one pixel per sample.
std::vector<float> readHeightMap(Content& content, const nlohmann::json& heightMap, std::size_t samplesX, std::size_t samplesZ,
                                 const std::string& path) {
    auto fail = [&](const std::string& message) { return ContentError(path, "", "heightMap", message); };
    if (!heightMap.is_object() || !heightMap.contains("file") || !heightMap["file"].is_string())
        throw fail("needs {\"file\": a PNG, \"low\": metres, \"high\": metres}");
    const std::string file = heightMap["file"].get<std::string>();
    // Both default to 0, so leaving them out gives flat ground whatever the picture holds.
    const float low = heightMap.value("low", 0.f), high = heightMap.value("high", 0.f);
    if (!std::isfinite(low) || !std::isfinite(high)) throw fail("low and high must be finite");
    GreyImage image;
    try {
        image = decodeGreyImage(pictureBytes(content, file, path, "heightMap"));
    } catch (const ImageError& e) {
        throw fail(file + ": " + e.what());
    }
    // Pixels are not resampled, so the picture must match the grid exactly: 256 x 256 cells need
    // 257 x 257 pixels.
    if (static_cast<std::size_t>(image.width) != samplesX || static_cast<std::size_t>(image.height) != samplesZ)
        throw fail(file + " has " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " pixels, the grid needs (width + 1) x (depth + 1) = " + std::to_string(samplesX) + "x" + std::to_string(samplesZ));
    std::vector<float> heights(image.samples.size());
    // Sample 0 maps to low and 65535 to high. With low -10 and high 30, a sample of 13107 is a
    // fifth of the way up and gives -2.
    for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = low + (high - low) * (static_cast<float>(image.samples[i]) / 65535.f);
    return heights;
}

PaintMap readPaintMap(Content& content, const nlohmann::json& paintMap, const std::string& path) {
    if (!paintMap.is_string()) throw ContentError(path, "", "paintMap", "needs a PNG file");
    const std::string file = paintMap.get<std::string>();
    try {
        Texture picture = decodeImage(pictureBytes(content, file, path, "paintMap"));
        return PaintMap{picture.width, picture.height, std::move(picture.pixels)};
    } catch (const ImageError& e) {
        throw ContentError(path, "", "paintMap", file + ": " + e.what());
    }
}

// The lowest and highest of the heights, the first lowest and the last highest where several
// are equal (as std::minmax_element picks them, so a -0 and a 0 resolve the same way);
// `notFinite` is called for a height that is not a finite number.
template <class OnNotFinite>
std::pair<float, float> rangeOf(const std::vector<float>& heights, OnNotFinite notFinite) {
    if (heights.empty()) return {0.f, 0.f};
    float low = heights.front(), high = heights.front();
    for (float h : heights) {
        if (!std::isfinite(h)) notFinite(h);
        if (h < low) low = h;
        if (!(h < high)) high = h;
    }
    return {low, high};
}

} // namespace

std::pair<float, float> TerrainData::heightRange() const {
    // The scan is repeated only when the revision has moved since the last one, so a change to
    // heights shows up here only once the revision changes too. Though the method is const, it
    // writes the cached range.
    if (rangeRevision_ != revision_) {
        range_ = rangeOf(heights, [](float) {});
        rangeRevision_ = revision_;
    }
    return range_;
}

// Gives the four channel weights of the pixel under (u, v), scaled to add up to 1, without
// blending neighbouring pixels. An empty map, or a pixel with all channels 0, gives full weight to
// the first channel.
Vec4 PaintMap::weightsAt(float u, float v) const {
    if (empty()) return {1.f, 0.f, 0.f, 0.f};
    // With a width of 256, u = 0.5 picks column 128; u = 1 would give 256, one past the end, and
    // is clamped to 255.
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(width)), 0, width - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(height)), 0, height - 1);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
    const float sum = static_cast<float>(p[0]) + p[1] + p[2] + p[3];
    if (sum <= 0.f) return {1.f, 0.f, 0.f, 0.f};
    // Dividing by the sum rather than 255 keeps the total at 1: a pixel of 100, 100, 0, 0 becomes
    // 0.5, 0.5, 0, 0.
    return Vec4(p[0], p[1], p[2], p[3]) / sum;
}

void Terrain::onEnable() { entry_.join(RenderWorld::of(engine()).terrains, this); }
void Terrain::onDisable() { entry_.leave(); }

// This version refuses every path, so a context must supply its own loading for a terrain
// reference to be read.
TerrainDataRef ReadContext::loadTerrainData(std::string_view path) {
    throw FieldError("terrain data '" + std::string(path) + "' cannot be read here");
}

// Null clears the reference and a string is loaded through the context; other JSON kinds are
// reported as errors.
void FieldCodec<TerrainDataRef>::read(const nlohmann::json& j, TerrainDataRef& v, ReadContext& ctx) {
    if (j.is_null()) v = {};
    else if (j.is_string()) v = ctx.loadTerrainData(j.get<std::string>());
    else throwExpected("a terrain data file path or null", j);
}

// Only the path is written, so edits to the heights in memory are not saved with the component.
nlohmann::json FieldCodec<TerrainDataRef>::write(const TerrainDataRef& v) { return v ? nlohmann::json(v->path) : nlohmann::json(); }

TerrainDataRef readTerrainData(Content& content, std::string_view relativePath) {
    const std::string path(relativePath);
    const nlohmann::json j = content.readJson(path);
    auto fail = [&](const std::string& field, const std::string& message) -> ContentError {
        return ContentError(path, "", field, message);
    };
    if (!j.is_object()) throw fail("", "a terrain data file is a JSON object");
    auto data = std::make_shared<TerrainData>();
    data->path = path;
    try {
        data->width = j.value("width", 0);
        data->depth = j.value("depth", 0);
        data->cellSize = j.value("cellSize", 1.f);
        if (j.contains("heights")) data->heights = j.at("heights").get<std::vector<float>>();
    } catch (const nlohmann::json::exception& e) {
        throw fail("", e.what());
    }
    // Written as a negated comparison so that a NaN cell size is refused along with zero and
    // negative ones.
    if (data->width < 0 || data->depth < 0 || !(data->cellSize > 0.f) || !std::isfinite(data->cellSize))
        throw fail("width", "needs a grid of positive size");
    // Samples sit on cell corners, one more than the cells along each side: 4 x 2 cells need 5 x 3
    // = 15 samples.
    const auto samplesX = static_cast<std::size_t>(data->width) + 1, samplesZ = static_cast<std::size_t>(data->depth) + 1;
    // Checked before the height picture is read or flat heights are allocated, which bounds the
    // grid at 8193 x 8193 samples.
    if (samplesX > 8193 || samplesZ > 8193) throw fail("width", "a grid has at most 8192 cells a side");
    const auto samples = samplesX * samplesZ;
    if (j.contains("heightMap")) {
        if (j.contains("heights")) throw fail("heightMap", "give either \"heights\" or \"heightMap\", not both");
        data->heights = readHeightMap(content, j["heightMap"], samplesX, samplesZ, path);
    }
    // A file with neither kind of heights, or with an empty list, becomes flat ground at height 0.
    if (data->heights.empty()) data->heights.assign(samples, 0.f);
    if (data->heights.size() != samples) throw fail("heights", "needs (width + 1) x (depth + 1) = " + std::to_string(samples) + " samples");
    // One pass both rejects non-finite heights, by throwing from the callback, and finds the
    // range.
    data->range_ = rangeOf(data->heights, [&](float) { throw fail("heights", "every height must be a finite number"); });
    // Marks that range as current, so the first heightRange call need not scan again.
    data->rangeRevision_ = data->revision();
    if (j.contains("paintMap")) data->paint = readPaintMap(content, j["paintMap"], path);
    // Layers are optional and keep the file's order. One bad layer fails the whole read.
    for (const auto& layer : j.value("layers", nlohmann::json::array())) {
        TerrainLayer out;
        if (!layer.is_object() || !layer.contains("texture") || !layer["texture"].is_string())
            throw fail("layers", "each layer needs a \"texture\" file");
        out.texture = content.loadSprite(layer["texture"].get<std::string>());
        // Without a tileSize the layer keeps TerrainLayer's own defaults.
        if (layer.contains("tileSize")) {
            const auto& size = layer["tileSize"];
            if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number())
                throw fail("layers", "tileSize needs [x, z]");
            out.tileSizeX = size[0].get<float>();
            out.tileSizeZ = size[1].get<float>();
            if (!(out.tileSizeX > 0.f) || !(out.tileSizeZ > 0.f)) throw fail("layers", "tileSize must be positive");
        }
        data->layers.push_back(std::move(out));
    }
    return data;
}

void Terrain::reflect(TypeRegistry& types) {
    types.add<Terrain>("Terrain").field("terrainData", &Terrain::terrainData);
}

} // namespace eng
