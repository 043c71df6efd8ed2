#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace eng {

class Slider;

// Moves the Slider on its object with two named inputs, for players without a pointer: while
// `increase` is held the value rises, while `decrease` is held it falls, as far as each is held
// (a stick pushed half way moves it half as fast). The change goes through Slider::setValue,
// the path of a drag. Counts game time, so a paused game holds the slider.
//
// With `springBack` the inputs are spring-centred instead: held, they move the slider towards
// `restValue` plus as far off it as they are held (a key or a stick pushed all the way: to the
// end); let go, it returns to `restValue`. A slider dragged meanwhile keeps the dragged value.
class SliderInput : public Component {
public:
    static void reflect(TypeRegistry& types);
    std::string increase = "climb";
    std::string decrease = "sink";
    float fullRangeSeconds = 2.f; // seconds of game time to cross the whole range at full input
    bool springBack = false;
    float restValue = 0.f;

    void update() override;

private:
    void spring(Slider& slider, float push);
    bool offRest_ = false; // these inputs moved the slider away from rest
    float written_ = 0.f;  // the value they set last
};

} // namespace eng
