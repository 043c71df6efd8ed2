#pragma once

#include <glm/glm.hpp>

namespace eng {
class GameObject;
}

namespace eng::render {

// The object's placement in the world as one matrix: its parents' placements, then its own
// position, rotation and scale.
glm::mat4 worldMatrix(const GameObject& object);

} // namespace eng::render
