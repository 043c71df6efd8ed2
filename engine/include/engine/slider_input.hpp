#pragma once

#include <string>

#include "engine/component.hpp"

namespace eng {

// Moves the Slider on its object with two named inputs, for players without a pointer: while
// `increase` is held the value rises, while `decrease` is held it falls, as far as each is held
// (a stick pushed half way moves it half as fast). The change goes through Slider::setValue,
// the path of a drag. Counts game time, so a paused game holds the slider.
class SliderInput : public Component {
public:
    std::string increase = "climb";
    std::string decrease = "sink";
    float fullRangeSeconds = 2.f; // seconds of game time to cross the whole range at full input

    void update() override;
};

} // namespace eng
