/*
 * Hides the stars when enabled, then reveals them one at a time up to the set count.
 */
#include "engine/kits/star_display.hpp"

#include "engine/scene/type_registry.hpp"

#include <algorithm>

namespace eng {

// The clamp keeps reveal's index inside the stars list.
void StarDisplay::setStarCount(int count) { count_ = std::clamp(count, 0, static_cast<int>(stars.size())); }

void StarDisplay::onEnable() {
    revealed_ = 0;
    for (const auto& star : stars)
        if (star) star->setActive(false);
    startRoutine(reveal());
}

Routine StarDisplay::reveal() {
    // count_ is read again after each wait, so raising it mid-run reveals more. With a delay of
    // 0.5, star three appears after about 1.5 seconds.
    while (revealed_ < count_) {
        co_await WaitForSeconds{delay};
        if (const auto& star = stars[static_cast<std::size_t>(revealed_)]) star->setActive(true);
        ++revealed_;
    }
}

void StarDisplay::reflect(TypeRegistry& types) {
    types.add<StarDisplay>("StarDisplay")
        .field("stars", &StarDisplay::stars)
        .field("delay", &StarDisplay::delay)
        .field("starCount", &StarDisplay::count_)
        .field("revealed", &StarDisplay::revealed_)
        .op("setStarCount", &StarDisplay::setStarCount);
}

} // namespace eng
