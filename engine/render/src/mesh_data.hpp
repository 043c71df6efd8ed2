#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng::render {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles on the CPU, before they go to the GPU.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    float radius() const; // of the bounding sphere around the origin
};

// Primitives, each fitting the unit cube around the origin (the capsule is 2 high), Y up:
// "box", "sphere", "capsule", "cylinder", "cone" (apex up), "plane" (facing up), "quad"
// (facing -Z), "torus" (a ring around the Z axis, to fly through along Z).
std::optional<MeshData> makePrimitive(const std::string& name);

// A Wavefront OBJ file: positions, texture coordinates and normals of triangles or polygons
// (fanned into triangles). Throws std::runtime_error naming the file and line it cannot read.
MeshData readObj(const std::filesystem::path& file);

} // namespace eng::render
