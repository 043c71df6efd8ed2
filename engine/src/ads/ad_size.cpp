/*
 * Works out the height of adaptive banners and describes sizes as text.
 */
#include "engine/ads/ad_size.hpp"

#include <algorithm>

namespace eng::ads {

AdSize AdSize::anchoredAdaptive(int width, int screenHeight) {
    // A width of 320 gives 53, which a screen height of 300 lowers to 45 (15 percent). With a
    // known screen height the result stays at 32 or more; 0 skips that limit.
    int height = std::clamp(width / 6, 50, 90);
    if (screenHeight > 0) height = std::max(32, std::min(height, screenHeight * 15 / 100));
    return {width, height, false, true};
}

std::string AdSize::describe() const {
    const std::string h = std::to_string(height);
    if (fullWidth) return "full width x" + h;
    return (adaptive ? "adaptive " : "") + std::to_string(width) + "x" + h;
}

} // namespace eng::ads
