#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gl_handle.hpp"
#include "mesh_data.hpp"
#include "model_data.hpp"

namespace eng {
class Log;
}

namespace eng::render {

// Triangles on the GPU, with a vertex array whose attributes 3..6 read one model matrix per
// instance from the instance buffer bound before drawing.
struct GpuMesh {
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
    float radius = 0.f;
};

// Points attributes 0..2 of the bound vertex array at the Vertex fields of the bound buffer.
void setVertexLayout();

// A glTF model on the GPU: one mesh per material, with the material's picture uploaded.
struct GpuModel {
    struct Part {
        std::unique_ptr<GpuMesh> mesh;
        ModelMaterial material;
        GLuint texture = 0; // one of `textures`, or 0
    };
    std::vector<Part> parts;
    std::vector<GlTexture> textures;
    float radius = 0.f;
};

// A MeshRenderer mesh name that names a glTF binary ("models/bike.glb", or one node of it:
// "models/bike.glb#WingLeft").
bool isModelName(std::string_view name);

// Meshes by their MeshRenderer name: primitives made on first use, OBJ files read from the
// content folder once. A name that is neither is logged once and drawn as a box.
class MeshLibrary {
public:
    MeshLibrary(std::filesystem::path contentRoot, Log& log) : root_(std::move(contentRoot)), log_(log) {}
    const GpuMesh& get(const std::string& name);
    // A model by its name; one that cannot be read is logged once and drawn as a grey box.
    const GpuModel& model(const std::string& name);
    void bindInstances(const GpuMesh& mesh, GLuint instanceBuffer, std::size_t byteOffset) const;

private:
    std::filesystem::path root_;
    Log& log_;
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
    std::map<std::string, std::unique_ptr<GpuModel>, std::less<>> models_;
};

} // namespace eng::render
