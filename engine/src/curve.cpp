/*
 * Evaluates a curve by straight lines between keys sorted by time, holding the end values outside
 * them; without keys it gives 0.
 */
#include "engine/curve.hpp"

#include <algorithm>

namespace eng {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times keep their given order.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // `time` lies strictly between the end keys here, so `next` has a key before it. Keys (0, 10)
    // and (2, 20) at 0.5 give f = 0.25 and 12.5.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.f ? (time - prev->time) / span : 0.f;
    return prev->value + (next->value - prev->value) * f;
}

} // namespace eng
