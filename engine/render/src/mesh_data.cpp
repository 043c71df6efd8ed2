/*
 * Builds triangle meshes in memory, either from formulas for the built-in shapes or from an OBJ
 * text file. The shapes come from a few generators: flat quads, a profile turned around the Y
 * axis, and discs that close open ends, each appending to or returning a MeshData. Indices are
 * absolute within the mesh, so a generator that appends first notes the current vertex count. The
 * file reader reports problems by throwing, while an unknown shape name just gives no mesh.
 */
#include "mesh_data.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

namespace eng::render {

namespace {

constexpr float kPi = glm::pi<float>();

// u and v reach from the centre to the edges, so the sides are twice their length. The normal is
// stored as given, not derived from u and v, and should have length 1.
void addQuad(MeshData& m, glm::vec3 center, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({center - u - v, n, {0, 0}});
    m.vertices.push_back({center + u - v, n, {1, 0}});
    m.vertices.push_back({center + u + v, n, {1, 1}});
    m.vertices.push_back({center - u + v, n, {0, 1}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    // Each face gets four vertices of its own, 24 in all, because corners shared between faces
    // would need three normals at once.
    for (glm::vec3 n : {glm::vec3(0, 0, 1), glm::vec3(0, 0, -1), glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                        glm::vec3(0, -1, 0)}) {
        // The side formula uses n.x and n.z, which are both 0 for the top and bottom; the face
        // would collapse to a line, so those two take the X and Z axes.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(h, 0, 0) : glm::vec3(n.z * h, 0, -n.x * h);
        const glm::vec3 v = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, n.y * h) : glm::vec3(0, h, 0);
        addQuad(m, n * h, u, v, n);
    }
    return m;
}

// A surface of revolution around Y from a profile of (radius, height) points, bottom to top.
MeshData lathe(const std::vector<glm::vec2>& profile, int segments) {
    MeshData m;
    // At least two points are needed, since the v coordinate divides by rings - 1.
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        // Normal of the profile at this point, from its neighbours.
        const glm::vec2 prev = profile[std::max(r - 1, 0)], next = profile[std::min(r + 1, rings - 1)];
        glm::vec2 tangent = next - prev;
        // Neighbours at the same place give no direction, and normalising a zero vector would give
        // NaN; straight up is taken instead.
        if (glm::length(tangent) < 1e-6f) tangent = {0, 1};
        // Turns the tangent a quarter clockwise: upwards (0, 1) becomes outwards (1, 0). A profile
        // listed from top to bottom would therefore get normals pointing inwards.
        const glm::vec2 n2 = glm::normalize(glm::vec2(tangent.y, -tangent.x));
        // The last column repeats the first one's position with u = 1 instead of 0; sharing one
        // column would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({{profile[r].x * sn, profile[r].y, profile[r].x * c},
                                  glm::normalize(glm::vec3(n2.x * sn, n2.y, n2.x * c) + glm::vec3(1e-7f)),
                                  {static_cast<float>(s) / segments, static_cast<float>(r) / (rings - 1)}});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b are the same column on neighbouring rings. With 24 segments a row holds 25
            // vertices, so ring 2, column 3 is vertex 53 and the one above it is 78.
            const std::uint32_t a = r * row + s, b = a + row;
            for (std::uint32_t i : {a, a + 1, b + 1, a, b + 1, b}) m.indices.push_back(i);
        }
    return m;
}

// The rim repeats positions the side wall already has, because the cap needs a vertical normal
// there. Using the same segment count as the wall makes the edges meet without gaps.
void addDisc(MeshData& m, float y, float radius, bool up, int segments) {
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n{0, up ? 1.f : -1.f, 0};
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{radius * std::sin(a), y, radius * std::cos(a)}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = center + 1 + s, b = a + 1;
        // The order is swapped for the lower cap so that both run counter-clockwise when seen from
        // outside.
        if (up) m.indices.insert(m.indices.end(), {center, a, b});
        else m.indices.insert(m.indices.end(), {center, b, a});
    }
}

// Both ends are included, so steps = 12 gives 13 points, and steps must not be 0. Going from -pi/2
// to pi/2 climbs the right half of the circle from bottom to top, as lathe expects.
std::vector<glm::vec2> arc(glm::vec2 center, float radius, float from, float to, int steps) {
    std::vector<glm::vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

MeshData sphere() { return lathe(arc({0, 0}, 0.5f, -kPi / 2, kPi / 2, 12), 24); }

// Two quarter circles of seven points each, centred at y = -0.5 and 0.5. lathe joins the last
// point of the lower one to the first of the upper one, which forms the straight wall; the whole
// is 2 high and 1 wide.
MeshData capsule() {
    auto profile = arc({0, -0.5f}, 0.5f, -kPi / 2, 0, 6);
    auto top = arc({0, 0.5f}, 0.5f, 0, kPi / 2, 6);
    profile.insert(profile.end(), top.begin(), top.end());
    return lathe(profile, 20);
}

MeshData cylinder() {
    MeshData m = lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, 24);
    addDisc(m, 0.5f, 0.5f, true, 24);
    addDisc(m, -0.5f, 0.5f, false, 24);
    return m;
}

// The tip is a full ring of radius 0, so each of its vertices keeps the normal of its own side of
// the slope.
MeshData cone() {
    MeshData m = lathe({{0.5f, -0.5f}, {0.f, 0.5f}}, 24);
    addDisc(m, -0.5f, 0.5f, false, 24);
    return m;
}

// The ring lies in the XY plane with its hole along Z and an outer radius of 0.45 + 0.05 = 0.5.
// Both loops run one step past the end to repeat the seam, which makes 41 * 11 = 451 vertices.
MeshData torus() {
    MeshData m;
    const float major = 0.45f, minor = 0.05f;
    const int around = 40, tube = 10;
    for (int i = 0; i <= around; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / around;
        const glm::vec3 dir{std::cos(a), std::sin(a), 0};
        for (int j = 0; j <= tube; ++j) {
            const float b = 2.f * kPi * static_cast<float>(j) / tube;
            const glm::vec3 n = dir * std::cos(b) + glm::vec3(0, 0, std::sin(b));
            m.vertices.push_back({dir * major + n * minor, n, {static_cast<float>(i) / around, static_cast<float>(j) / tube}});
        }
    }
    const std::uint32_t row = tube + 1;
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < tube; ++j) {
            const std::uint32_t a = i * row + j, b = a + row;
            m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return m;
}

MeshData plane() {
    MeshData m;
    addQuad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
    return m;
}

MeshData quad() {
    MeshData m;
    addQuad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return m;
}

} // namespace

// Measured from the mesh's origin, not from its middle, so an off-centre mesh gets a larger
// radius. The box gives sqrt(3) / 2, about 0.87, and a mesh without vertices gives 0.
float MeshData::radius() const {
    float r = 0.f;
    for (const auto& v : vertices) r = std::max(r, glm::length(v.position));
    return r;
}

// Names must match exactly, case included; no value tells MeshLibrary to try the name as a file.
std::optional<MeshData> makePrimitive(const std::string& name) {
    if (name == "box") return box();
    if (name == "sphere") return sphere();
    if (name == "capsule") return capsule();
    if (name == "cylinder") return cylinder();
    if (name == "cone") return cone();
    if (name == "plane") return plane();
    if (name == "quad") return quad();
    if (name == "torus") return torus();
    return std::nullopt;
}

MeshData readObj(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot open the mesh file");
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    // OBJ faces index position, texture coordinate and normal separately, while OpenGL takes one
    // index per vertex. Each distinct triple becomes one vertex, and repeats reuse it.
    std::map<std::tuple<int, int, int>, std::uint32_t> seen;
    MeshData m;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream s(line);
        std::string kind;
        s >> kind;
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + why);
        };
        // Lines of other kinds, such as comments, groups and materials, match no branch and are
        // skipped, as are extra numbers after those read.
        if (kind == "v" || kind == "vn") {
            glm::vec3 p;
            if (!(s >> p.x >> p.y >> p.z)) fail("expected three numbers");
            (kind == "v" ? positions : normals).push_back(p);
        } else if (kind == "vt") {
            glm::vec2 t;
            if (!(s >> t.x >> t.y)) fail("expected two numbers");
            uvs.push_back(t);
        } else if (kind == "f") {
            std::vector<std::uint32_t> corners;
            std::string corner;
            while (s >> corner) {
                int idx[3] = {0, 0, 0};
                std::istringstream c(corner);
                std::string part;
                // A 0 marks a part left out: "3//2" gives 3, 0, 2 and "7" gives 7, 0, 0. Text that
                // is not a number makes std::stoi throw, which also ends the reading.
                for (int k = 0; k < 3 && std::getline(c, part, '/'); ++k) idx[k] = part.empty() ? 0 : std::stoi(part);
                // OBJ counts from 1, and negative numbers count back from the latest entry: with 8
                // positions, 3 becomes 2 and -1 becomes 7. The count is the one reached so far, so
                // a face can use only what stands above it.
                auto resolve = [](int i, std::size_t count) { return i < 0 ? static_cast<int>(count) + i : i - 1; };
                const int p = resolve(idx[0], positions.size()), t = idx[1] ? resolve(idx[1], uvs.size()) : -1,
                          n = idx[2] ? resolve(idx[2], normals.size()) : -1;
                if (p < 0 || p >= static_cast<int>(positions.size()) || t >= static_cast<int>(uvs.size()) ||
                    n >= static_cast<int>(normals.size()))
                    fail("face refers to a vertex that is not there");
                auto [it, fresh] = seen.try_emplace({p, t, n}, static_cast<std::uint32_t>(m.vertices.size()));
                if (fresh)
                    m.vertices.push_back({positions[p], n >= 0 ? normals[n] : glm::vec3(0, 1, 0), t >= 0 ? uvs[t] : glm::vec2(0)});
                corners.push_back(it->second);
            }
            if (corners.size() < 3) fail("a face needs three corners");
            // Splits the polygon into a fan around its first corner: four corners give 0, 1, 2 and
            // 0, 2, 3. This fits convex faces; a dented one can be covered wrongly.
            for (std::size_t k = 1; k + 1 < corners.size(); ++k)
                m.indices.insert(m.indices.end(), {corners[0], corners[k], corners[k + 1]});
        }
    }
    // Treated as an error, so that MeshLibrary logs it and shows a box rather than an invisible
    // object.
    if (m.indices.empty()) throw std::runtime_error(file.string() + ": no faces");
    return m;
}

} // namespace eng::render
