/*
 * Moves the Slider on the same game object by the difference of two inputs. Without springBack the
 * push adds to the value, which stays where it is left. With it the push sets a target, and
 * letting go sends the slider back to restValue; offRest_ and written_ carry that journey from one
 * update to the next.
 */
#include "engine/ui/slider_input.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

namespace {
constexpr float kReturnSpeedUp = 2.f; // let go, the slider returns twice as fast as it left
}

void SliderInput::spring(Slider& slider, float push) {
    if (push == 0.f && (!offRest_ || slider.value() != written_)) { // at rest, or a drag took over
        offRest_ = false;
        return;
    }
    const float rest = std::clamp(restValue, slider.minValue, slider.maxValue);
    // The push scales the distance to the end it points at: rest 0.2 in a range of 0 to 1 with
    // push 0.5 gives 0.2 + 0.5 * 0.8 = 0.6.
    const float target = push > 0.f ? rest + push * (slider.maxValue - rest) : rest + push * (rest - slider.minValue);
    const float step = (slider.maxValue - slider.minValue) * engine().time().deltaTime() / std::max(fullRangeSeconds, 0.01f) *
                       (push == 0.f ? kReturnSpeedUp : 1.f);
    const float now = slider.value();
    const float next = now < target ? std::min(now + step, target) : std::max(now - step, target);
    slider.setValue(next);
    // Read back because setValue clamps: the next update compares against the stored value to
    // notice a drag.
    written_ = slider.value();
    offRest_ = written_ != rest;
}

void SliderInput::update() {
    const Input& input = engine().input();
    const float push = input.value(increase) - input.value(decrease);
    if (push == 0.f && !(springBack && offRest_)) return;
    Slider* slider = gameObject().getComponent<Slider>();
    // With no slider, both modes end at the require check below.
    if (slider && springBack) return spring(*slider, push);
    if (!require(slider, "Slider")) return;
    const float range = slider->maxValue - slider->minValue;
    slider->setValue(slider->value() + push * range * engine().time().deltaTime() / std::max(fullRangeSeconds, 0.01f));
}

void SliderInput::reflect(TypeRegistry& types) {
    types.add<SliderInput>("SliderInput")
        .field("increase", &SliderInput::increase)
        .field("decrease", &SliderInput::decrease)
        .field("fullRangeSeconds", &SliderInput::fullRangeSeconds)
        .field("springBack", &SliderInput::springBack)
        .field("restValue", &SliderInput::restValue);
}

} // namespace eng
