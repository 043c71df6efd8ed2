#pragma once

#include <string>

#include <glm/glm.hpp>

namespace eng::render {

// Writes the window's back buffer (call it before the swap) as a PNG; returns an error text
// or empty on success.
std::string writeScreenshot(const std::string& file, glm::ivec2 size);

} // namespace eng::render
