/*
 * Evaluates a keyframe curve by cubic Hermite interpolation. The constructor sorts the keys by
 * time, which the binary search in evaluate() relies on; outside the keys the end values hold.
 */
#include "engine/base/curve.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    const float slope = (b.value - a.value) / span;
    // A NaN tangent stands for the straight slope: keys (0, 0) and (2, 4) give 2, and time 1
    // yields 2.
    const float m0 = std::isnan(a.outTangent) ? slope : a.outTangent;
    const float m1 = std::isnan(b.inTangent) ? slope : b.inTangent;
    // An infinite tangent makes a step that holds a's value until b.
    if (std::isinf(m0) || std::isinf(m1)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.f * s3 - 3.f * s2 + 1.f) * a.value + (s3 - 2.f * s2 + s) * span * m0 + (-2.f * s3 + 3.f * s2) * b.value +
           (s3 - s2) * span * m1;
}

} // namespace eng
