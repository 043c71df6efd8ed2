/*
 * Maps a banner position to its lower-case name, such as "top-left".
 */
#include "engine/ads/ad_position.hpp"

namespace eng::ads {

std::string_view toString(AdPosition position) {
    switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top-left";
    case AdPosition::TopRight: return "top-right";
    case AdPosition::BottomLeft: return "bottom-left";
    case AdPosition::BottomRight: return "bottom-right";
    case AdPosition::Center: return "center";
    }
    // Reached only by a value outside the cases above, which then reads as top.
    return "top";
}

} // namespace eng::ads
