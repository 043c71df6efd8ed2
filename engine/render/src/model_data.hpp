#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "mesh_data.hpp"

namespace eng::render {

// A glTF material as the lit shader draws it.
struct ModelMaterial {
    std::string name;
    glm::vec4 baseColor{1.f};  // linear
    float metallic = 0.f;
    float roughness = 1.f;
    glm::vec3 emission{0.f};   // linear
    int baseColorImage = -1;   // index into ModelData::images
    bool tinted = false;       // named "Paint...": the renderer's colour multiplies it
};

struct ModelImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // sRGB, rows from the top
};

// The triangles of one material, in the model's space.
struct ModelPart {
    MeshData mesh;
    int material = 0;
};

// A glTF 2.0 binary read for drawing: the node hierarchy is baked into the vertices (each
// node's transform applied to its meshes) and the triangles gathered by material. The model's
// right-handed axes become the engine's left-handed ones by mirroring x, so a model facing
// glTF's +Z faces the engine's forward.
struct ModelData {
    std::vector<ModelPart> parts;
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
    float radius() const; // of the bounding sphere around the origin
};

// The whole default scene, or with `node` the subtree of the node of that name placed at the
// origin (its own transform left out, its children's kept). Throws std::runtime_error naming
// the file and what is wrong with it.
ModelData readModel(const std::filesystem::path& file, std::string_view node = {});

} // namespace eng::render
