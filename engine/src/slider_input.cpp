/*
 * Moves the Slider on its own object while either input is pushed.
 */
#include "engine/slider_input.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/ui.hpp"

namespace eng {

void SliderInput::update() {
    const Input& input = engine().input();
    const float push = input.value(increase) - input.value(decrease);
    if (push == 0.f) return;
    Slider* slider = gameObject().getComponent<Slider>();
    if (!require(slider, "Slider")) return;
    const float range = slider->maxValue - slider->minValue;
    // With a range of 100 and 2 seconds for all of it, a push of 1 adds 1 in a 0.02 second frame.
    slider->setValue(slider->value() + push * range * engine().time().deltaTime() / std::max(fullRangeSeconds, 0.01f));
}

} // namespace eng
