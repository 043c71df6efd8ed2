#pragma once

#include <limits>
#include <vector>

namespace eng {

// A value curve given by keys, evaluated as an animation curve is: between two keys a cubic
// Hermite segment leaves the first key with its out-tangent and reaches the second with its
// in-tangent (value units per time unit). A tangent left unset points straight at the
// neighbouring key, so keys without tangents make a piecewise linear curve; an infinite
// tangent makes a step (the segment holds the first key's value). Before the first and after
// the last key the curve holds the end value.
class Curve {
public:
    static constexpr float kStraight = std::numeric_limits<float>::quiet_NaN();
    struct Key {
        float time;
        float value;
        float inTangent = kStraight;
        float outTangent = kStraight;
    };
    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    float evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

} // namespace eng
