#pragma once

#include <vector>

namespace eng {

// A value curve given by keys (time, value); evaluated piecewise linearly and held constant
// before the first and after the last key.
class Curve {
public:
    struct Key {
        float time;
        float value;
    };
    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    float evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

} // namespace eng
