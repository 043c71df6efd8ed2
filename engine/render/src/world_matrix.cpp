/*
 * Builds an object's world matrix by recursing up through its parents, each parent's matrix
 * multiplied on the left.
 */
#include "world_matrix.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.hpp"

namespace eng::render {

glm::mat4 worldMatrix(const GameObject& object) {
    const Transform& t = object.transform();
    glm::mat4 local = glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation());
    // A point is scaled first, then rotated, then moved.
    local = glm::scale(local, t.localScale());
    return object.parent() ? worldMatrix(*object.parent()) * local : local;
}

} // namespace eng::render
