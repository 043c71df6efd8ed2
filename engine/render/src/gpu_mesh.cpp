#include "gpu_mesh.hpp"

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/log.hpp"

namespace eng::render {

namespace {
std::unique_ptr<GpuMesh> upload(const MeshData& data) {
    auto mesh = std::make_unique<GpuMesh>();
    mesh->vao = makeVertexArray();
    mesh->vertices = makeBuffer();
    mesh->indices = makeBuffer();
    glBindVertexArray(mesh->vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    setVertexLayout();
    for (GLuint i = 3; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    mesh->indexCount = static_cast<GLsizei>(data.indices.size());
    mesh->radius = data.radius();
    return mesh;
}
} // namespace

void setVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

const GpuMesh& MeshLibrary::get(const std::string& name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return *it->second;
    std::optional<MeshData> data = makePrimitive(name);
    if (!data) {
        try {
            const std::filesystem::path file = root_ / name;
            if (name.find("..") != std::string::npos) throw std::runtime_error(name + ": a mesh file must lie in the content folder");
            data = readObj(file);
        } catch (const std::exception& e) {
            log_.error(std::string("mesh '") + name + "' drawn as a box: " + e.what());
            data = makePrimitive("box");
        }
    }
    return *meshes_.emplace(name, upload(*data)).first->second;
}

void MeshLibrary::bindInstances(const GpuMesh& mesh, GLuint instanceBuffer, std::size_t byteOffset) const {
    glBindVertexArray(mesh.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(byteOffset + i * sizeof(glm::vec4)));
}

} // namespace eng::render
