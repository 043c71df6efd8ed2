/*
 * Turns a glTF binary into triangle lists gathered by material. readModel loads the file with
 * tinygltf, converts materials and images in file order so that their indices still hold, then
 * walks the nodes from the scene's roots or from one named node. The walk multiplies transforms on
 * the way down and appends the triangles of every mesh it meets to the part of their material.
 * Reader fetches the numbers behind an accessor after checking them against the buffers. Broken
 * input ends in fail, so a caller gets a whole model or an exception.
 */
#include "model_data.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

namespace eng::render {

namespace {

// The number glTF gives to a primitive made of separate triangles.
constexpr int kTriangles = 4;

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + what);
}

// A node carries either a full matrix or separate translation, rotation and scale, where missing
// ones change nothing. They multiply so that a point is scaled first, then turned, then moved:
// (1,0,0) with scale 2 and translation (5,0,0) lands at (7,0,0).
glm::mat4 localMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        glm::dmat4 m;
        // glTF and glm both store matrices column by column, so the numbers copy straight over;
        // they are doubles, hence the detour through dmat4.
        std::memcpy(glm::value_ptr(m), n.matrix.data(), sizeof(double) * 16);
        return glm::mat4(m);
    }
    glm::mat4 m(1.f);
    if (n.translation.size() == 3) m = glm::translate(m, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF stores a quaternion as x, y, z, w, while glm's constructor takes w first.
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) m = glm::scale(m, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
    return m;
}

// Reads accessors as plain arrays. It holds references only, so the path and the model must
// outlive it.
class Reader {
public:
    Reader(const std::filesystem::path& file, const tinygltf::Model& model) : file_(file), model_(model) {}

    // Reads `count` float vectors of `width` components of an accessor, checked against its buffer.
    std::vector<float> floats(int index, int type, int width) const {
        const tinygltf::Accessor& a = accessor(index);
        // The type and the width are passed separately and must agree, since the width alone sizes
        // the copy.
        if (a.type != type || a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
            fail(file_, "accessor " + std::to_string(index) + " is not a float vector of " + std::to_string(width));
        const auto [data, stride] = bytes(a, sizeof(float) * width);
        std::vector<float> out(a.count * width);
        // Copied one element at a time because attributes may be interleaved: with a stride of 32,
        // positions of 12 bytes start at 0, 32 and 64.
        for (std::size_t i = 0; i < a.count; ++i) std::memcpy(&out[i * width], data + i * stride, sizeof(float) * width);
        return out;
    }

    // Widens indices of one, two or four bytes to 32 bits. Two-byte ones are stored low byte
    // first: 0x34, 0x12 gives 0x1234.
    std::vector<std::uint32_t> indices(int index) const {
        const tinygltf::Accessor& a = accessor(index);
        const int size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                         : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                         : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                     : 0;
        if (a.type != TINYGLTF_TYPE_SCALAR || size == 0) fail(file_, "accessor " + std::to_string(index) + " holds no indices");
        const auto [data, stride] = bytes(a, size);
        std::vector<std::uint32_t> out(a.count);
        for (std::size_t i = 0; i < a.count; ++i) {
            const unsigned char* p = data + i * stride;
            out[i] = size == 1 ? p[0] : size == 2 ? static_cast<std::uint32_t>(p[0] | (p[1] << 8)) : [&] {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }();
        }
        return out;
    }

private:
    const tinygltf::Accessor& accessor(int index) const {
        if (index < 0 || index >= static_cast<int>(model_.accessors.size())) fail(file_, "no accessor " + std::to_string(index));
        return model_.accessors[index];
    }

    // Finds an accessor's first element and the distance in bytes from one to the next. Sparse
    // accessors, which patch their values from a second place, are refused along with those that
    // have no view.
    std::pair<const unsigned char*, std::size_t> bytes(const tinygltf::Accessor& a, std::size_t element) const {
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model_.bufferViews.size()) || a.sparse.isSparse)
            fail(file_, "an accessor without a plain buffer view");
        const tinygltf::BufferView& v = model_.bufferViews[a.bufferView];
        if (v.buffer < 0 || v.buffer >= static_cast<int>(model_.buffers.size())) fail(file_, "a buffer view without a buffer");
        // A stride of zero means that the elements lie back to back.
        const std::size_t stride = v.byteStride ? v.byteStride : element;
        const std::size_t start = v.byteOffset + a.byteOffset;
        // The last element needs no padding after it: 3 elements of 12 bytes at stride 32 take 2 *
        // 32 + 12 = 76 bytes, not 96.
        const std::size_t need = a.count == 0 ? 0 : (a.count - 1) * stride + element;
        // The range has to fit the view as well as the buffer behind it, since a view may itself
        // claim more than its buffer holds.
        if (stride < element || a.byteOffset + need > v.byteLength || start + need > model_.buffers[v.buffer].data.size())
            fail(file_, "an accessor reaches past its buffer");
        return {model_.buffers[v.buffer].data.data() + start, stride};
    }

    const std::filesystem::path& file_;
    const tinygltf::Model& model_;
};

glm::vec3 linearColor(const std::vector<double>& c, glm::vec3 fallback) {
    return c.size() >= 3 ? glm::vec3(c[0], c[1], c[2]) : fallback;
}

ModelMaterial readMaterial(const tinygltf::Model& model, const tinygltf::Material& m) {
    ModelMaterial out;
    out.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
        out.baseColor = glm::vec4(pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2], pbr.baseColorFactor[3]);
    // glTF ignores alpha in opaque materials, so whatever the factor says is replaced by 1.
    if (m.alphaMode == "OPAQUE") out.baseColor.a = 1.f;
    out.metallic = static_cast<float>(pbr.metallicFactor);
    out.roughness = static_cast<float>(pbr.roughnessFactor);
    out.emission = linearColor(m.emissiveFactor, glm::vec3(0.f));
    const int texture = pbr.baseColorTexture.index;
    if (texture >= 0 && texture < static_cast<int>(model.textures.size())) {
        // A material names a texture, and the texture names an image. If either index is out of
        // range, baseColorImage stays -1 and the plain colour remains.
        const int source = model.textures[texture].source;
        if (source >= 0 && source < static_cast<int>(model.images.size())) out.baseColorImage = source;
    }
    // Searching backwards from position 0 can match only at the start: "PaintRed" is tinted,
    // "RedPaint" is not.
    out.tinted = m.name.rfind("Paint", 0) == 0;
    return out;
}

// Widens a picture of one to four channels to RGBA. One channel is grey and two are grey with
// alpha, so (10, 200) becomes (10, 10, 10, 200); without an alpha channel the pixel is opaque. The
// size check comes first because the loop relies on it to stay within the data.
ModelImage readImage(const std::filesystem::path& file, const tinygltf::Image& image) {
    if (image.bits != 8 || image.component < 1 || image.component > 4 || image.width <= 0 || image.height <= 0 ||
        image.image.size() != static_cast<std::size_t>(image.width) * image.height * image.component)
        fail(file, "image '" + image.name + "' is not an 8-bit picture");
    ModelImage out{image.width, image.height, {}};
    out.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (std::size_t i = 0, n = static_cast<std::size_t>(image.width) * image.height; i < n; ++i) {
        const unsigned char* p = &image.image[i * image.component];
        const unsigned char grey = p[0];
        out.rgba[i * 4 + 0] = p[0];
        out.rgba[i * 4 + 1] = image.component >= 3 ? p[1] : grey;
        out.rgba[i * 4 + 2] = image.component >= 3 ? p[2] : grey;
        out.rgba[i * 4 + 3] = image.component == 4 ? p[3] : image.component == 2 ? p[1] : 255;
    }
    return out;
}

} // namespace

// The parts share one origin, so the largest radius among them covers the model; without parts it
// is 0.
float ModelData::radius() const {
    float r = 0.f;
    for (const ModelPart& p : parts) r = std::max(r, p.mesh.radius());
    return r;
}

ModelData readModel(const std::filesystem::path& file, std::string_view nodeName) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    if (!loader.LoadBinaryFromFile(&model, &error, &warning, file.string()))
        fail(file, error.empty() ? "not a glTF binary" : error);

    ModelData out;
    for (const tinygltf::Material& m : model.materials) out.materials.push_back(readMaterial(model, m));
    // The default material goes after the file's own, so their indices do not shift: with 3
    // materials in the file it is number 3.
    const int fallbackMaterial = static_cast<int>(out.materials.size());
    out.materials.push_back({}); // for primitives without one
    for (const tinygltf::Image& image : model.images) out.images.push_back(readImage(file, image));

    const Reader reader(file, model);
    const glm::mat4 mirror = glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f));
    // Maps a material to its part, -1 until a primitive first uses it. Parts therefore come in
    // order of first use, and unused materials get none.
    std::vector<int> partOf(out.materials.size(), -1);
    std::vector<int> visiting;

    // Checks a whole primitive before adding anything of it to a part. Normals and texture
    // coordinates may be missing, but if present there must be one for each position.
    auto addPrimitive = [&](const tinygltf::Primitive& p, const glm::mat4& placement) {
        if (p.mode != kTriangles && p.mode != -1) return; // points and lines have no surface to draw
        const auto position = p.attributes.find("POSITION");
        if (position == p.attributes.end()) fail(file, "a primitive without positions");
        const std::vector<float> pos = reader.floats(position->second, TINYGLTF_TYPE_VEC3, 3);
        const std::size_t count = pos.size() / 3;
        std::vector<float> nor, uv;
        if (auto n = p.attributes.find("NORMAL"); n != p.attributes.end()) nor = reader.floats(n->second, TINYGLTF_TYPE_VEC3, 3);
        if (auto t = p.attributes.find("TEXCOORD_0"); t != p.attributes.end()) uv = reader.floats(t->second, TINYGLTF_TYPE_VEC2, 2);
        if ((!nor.empty() && nor.size() != pos.size()) || (!uv.empty() && uv.size() / 2 != count))
            fail(file, "a primitive whose attributes differ in length");
        std::vector<std::uint32_t> idx;
        // Without an index list the vertices form triangles in the order they are stored.
        if (p.indices >= 0) idx = reader.indices(p.indices);
        else for (std::uint32_t i = 0; i < count; ++i) idx.push_back(i);
        if (idx.size() % 3 != 0) fail(file, "a primitive whose indices are not whole triangles");
        for (std::uint32_t i : idx)
            if (i >= count) fail(file, "an index past the primitive's vertices");

        const int material = p.material >= 0 && p.material < fallbackMaterial ? p.material : fallbackMaterial;
        if (partOf[material] < 0) {
            partOf[material] = static_cast<int>(out.parts.size());
            out.parts.push_back({{}, material});
        }
        MeshData& mesh = out.parts[partOf[material]].mesh;
        // Primitives of one material share a vertex list, so their indices shift by the vertices
        // already there: after 100 vertices, index 2 becomes 102.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const glm::mat4 m = mirror * placement;
        // The inverse transpose keeps normals upright on their surface under uneven scaling: with
        // x doubled, (1,1,0) turns towards (0.5,1,0), where the plain matrix would give (2,1,0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        for (std::size_t i = 0; i < count; ++i) {
            Vertex v;
            v.position = glm::vec3(m * glm::vec4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1.f));
            const glm::vec3 n = nor.empty() ? glm::vec3(0, 1, 0) : glm::vec3(nor[i * 3], nor[i * 3 + 1], nor[i * 3 + 2]);
            // The tiny offset keeps a normal of length zero from turning into NaN when normalised.
            v.normal = glm::normalize(normalMatrix * n + glm::vec3(1e-9f));
            v.uv = uv.empty() ? glm::vec2(0.f) : glm::vec2(uv[i * 2], uv[i * 2 + 1]);
            mesh.vertices.push_back(v);
        }
        // The mirror turns the winding over: keep faces counter-clockwise from outside.
        for (std::size_t i = 0; i < idx.size(); i += 3)
            mesh.indices.insert(mesh.indices.end(), {base + idx[i], base + idx[i + 2], base + idx[i + 1]});
    };

    // Goes depth first, handing its own placement down as the parent of its children. It is a
    // std::function because a lambda cannot call itself by name.
    std::function<void(int, const glm::mat4&)> visit = [&](int index, const glm::mat4& parent) {
        if (index < 0 || index >= static_cast<int>(model.nodes.size())) fail(file, "no node " + std::to_string(index));
        // The list holds only the path from the root to this node. Meeting a node again on that
        // path is a loop that would never end, while a node reached by two separate branches is
        // simply drawn twice.
        if (std::find(visiting.begin(), visiting.end(), index) != visiting.end()) fail(file, "its nodes form a loop");
        visiting.push_back(index);
        const tinygltf::Node& node = model.nodes[index];
        const glm::mat4 placement = parent * localMatrix(node);
        if (node.mesh >= 0) {
            if (node.mesh >= static_cast<int>(model.meshes.size())) fail(file, "no mesh " + std::to_string(node.mesh));
            for (const tinygltf::Primitive& p : model.meshes[node.mesh].primitives) addPrimitive(p, placement);
        }
        for (int child : node.children) visit(child, placement);
        visiting.pop_back();
    };

    if (!nodeName.empty()) {
        // If several nodes share the name, the first in the file's order is taken.
        const auto it = std::find_if(model.nodes.begin(), model.nodes.end(), [&](const tinygltf::Node& n) { return n.name == nodeName; });
        if (it == model.nodes.end()) fail(file, "no node named '" + std::string(nodeName) + "'");
        // With its transform cleared, localMatrix gives identity for this node, which puts it at
        // the origin while its children keep their offsets. The change touches only the loaded
        // copy of the model.
        tinygltf::Node root = *it;
        root.matrix.clear();
        root.translation.clear();
        root.rotation.clear();
        root.scale.clear();
        const int index = static_cast<int>(it - model.nodes.begin());
        model.nodes[index] = root;
        visit(index, glm::mat4(1.f));
    } else if (!model.scenes.empty()) {
        // A missing or invalid default scene falls back to the first one.
        const int scene = model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size()) ? model.defaultScene : 0;
        for (int n : model.scenes[scene].nodes) visit(n, glm::mat4(1.f));
    }
    // This also catches a file without scenes when no node was asked for, since nothing was
    // visited then.
    if (out.parts.empty()) fail(file, nodeName.empty() ? "no triangles to draw" : "node '" + std::string(nodeName) + "' has no triangles");
    return out;
}

} // namespace eng::render
