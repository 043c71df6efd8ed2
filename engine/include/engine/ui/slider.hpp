#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"
#include "engine/ui/operation_binding.hpp"

namespace eng {

// A slider's value runs along its rectangle: left to right, or bottom to top when vertical.
class Slider : public Component {
public:
    static void reflect(TypeRegistry& types);
    bool vertical = false;
    Vec4 trackColor{0.1f, 0.1f, 0.12f, 0.7f};
    Vec4 fillColor{0.3f, 0.7f, 1.f, 0.9f};
    Vec4 handleColor{1.f};
    float minValue = 0.f;
    float maxValue = 1.f;
    std::vector<OperationBinding> onValueChanged;
    std::vector<std::function<void(float)>> listeners;

    float value() const { return value_; }
    void setValue(float value); // clamps, then notifies when the value changed
    void setValueWithoutNotify(float value);
    void awake() override { setValueWithoutNotify(value_); } // a scene file may set any number
    float value_ = 0.f;
};

} // namespace eng
