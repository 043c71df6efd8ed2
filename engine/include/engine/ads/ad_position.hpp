#pragma once

#include <string_view>

namespace eng::ads {

// Where the network places a banner on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

std::string_view toString(AdPosition position); // "top", "bottom", "top-left", ...

} // namespace eng::ads
