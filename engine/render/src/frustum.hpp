#pragma once

#include <glm/glm.hpp>

namespace eng::render {

// The six planes of a view-projection matrix, normals pointing inwards, for culling.
class Frustum {
public:
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool sees(glm::vec3 center, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
        return true;
    }
    // An axis-aligned box: outside when it lies wholly behind one plane.
    bool seesBox(glm::vec3 low, glm::vec3 high) const {
        for (const auto& p : planes) {
            const glm::vec3 n(p);
            const glm::vec3 farthest(n.x >= 0.f ? high.x : low.x, n.y >= 0.f ? high.y : low.y, n.z >= 0.f ? high.z : low.z);
            if (glm::dot(n, farthest) + p.w < 0.f) return false;
        }
        return true;
    }
};

} // namespace eng::render
