/*
 * Turns mesh and model names into OpenGL buffers and textures, once per name, and hands out
 * references to the stored result. On a miss the data is made or read, uploaded and stored; a
 * failure stores a box under the same name, so it is neither retried nor logged again. Drawing
 * takes two steps: the upload records vertices and indices in a vertex array, and bindInstances
 * later points that array at the instance matrices. An OpenGL context must be current throughout.
 */
#include "gpu_mesh.hpp"

#include <cstddef>
#include <stdexcept>

#include <glm/glm.hpp>

#include "engine/base/log.hpp"

namespace eng::render {

namespace {
std::unique_ptr<GpuMesh> upload(const MeshData& data) {
    auto mesh = std::make_unique<GpuMesh>();
    mesh->vao = makeVertexArray();
    mesh->vertices = makeBuffer();
    mesh->indices = makeBuffer();
    // The vertex array is bound before the buffers because it records the index buffer binding,
    // and setVertexLayout stores whichever array buffer is bound when it runs.
    glBindVertexArray(mesh->vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    setVertexLayout();
    // Attributes 3 to 6 are the four columns of the instance matrix and advance once per instance.
    // They get their buffer and offsets only in bindInstances, which must therefore run before a
    // draw.
    for (GLuint i = 3; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    // Unbound so that a later index buffer binding does not change this mesh's vertex array.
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
            // The fallback is dereferenced without a check, here and in model(), so makePrimitive
            // must go on knowing "box".
            data = makePrimitive("box");
        }
    }
    return *meshes_.emplace(name, upload(*data)).first->second;
}

bool isModelName(std::string_view name) {
    // The node after '#' is cut off first, so "models/bike.glb#WingLeft" is judged by
    // "models/bike.glb". The ending is case-sensitive, and ".glb" with nothing before it does not
    // count.
    const std::string_view file = name.substr(0, name.find('#'));
    return file.size() > 4 && file.substr(file.size() - 4) == ".glb";
}

const GpuModel& MeshLibrary::model(const std::string& name) {
    // The key is the full name with its node, so two nodes of one file are read and uploaded
    // separately.
    if (auto it = models_.find(name); it != models_.end()) return *it->second;
    auto gpu = std::make_unique<GpuModel>();
    const std::size_t hash = name.find('#');
    const std::string file = name.substr(0, hash);
    const std::string node = hash == std::string::npos ? std::string() : name.substr(hash + 1);
    try {
        if (file.find("..") != std::string::npos) throw std::runtime_error(file + ": a model file must lie in the content folder");
        const ModelData data = readModel(root_ / file, node);
        std::vector<GLuint> images;
        for (const ModelImage& image : data.images) {
            GlTexture texture = makeTexture();
            glBindTexture(GL_TEXTURE_2D, texture.get());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Noted before the handle is moved away, and in the order of data.images, because the
            // materials below refer to pictures by that index.
            images.push_back(texture.get());
            gpu->textures.push_back(std::move(texture));
        }
        for (const ModelPart& part : data.parts) {
            const ModelMaterial& m = data.materials[part.material];
            gpu->parts.push_back({upload(part.mesh), m, m.baseColorImage >= 0 ? images[m.baseColorImage] : 0});
        }
        gpu->radius = data.radius();
    } catch (const std::exception& e) {
        log_.error(std::string("model '") + name + "' drawn as a box: " + e.what());
        // Starts again from an empty model, so parts and textures uploaded before the failure are
        // not mixed with the box.
        gpu = std::make_unique<GpuModel>();
        ModelMaterial grey;
        grey.baseColor = glm::vec4(0.5f, 0.5f, 0.5f, 1.f);
        const MeshData box = *makePrimitive("box");
        gpu->parts.push_back({upload(box), grey, 0});
        gpu->radius = box.radius();
    }
    return *models_.emplace(name, std::move(gpu)).first->second;
}

// Leaves the mesh's vertex array bound for the draw that follows. Matrices are 64 bytes apart and
// their columns 16, so a byteOffset of 128 starts at the buffer's third matrix, with columns at
// 128, 144, 160 and 176. The pointers remember the buffer bound here, so each new buffer or offset
// needs another call.
void MeshLibrary::bindInstances(const GpuMesh& mesh, GLuint instanceBuffer, std::size_t byteOffset) const {
    glBindVertexArray(mesh.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(byteOffset + i * sizeof(glm::vec4)));
}

} // namespace eng::render
