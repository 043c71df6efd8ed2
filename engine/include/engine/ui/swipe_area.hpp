#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/operation_binding.hpp"

namespace eng {

// A stretch of the screen that a finger or the mouse swipes across sideways, e.g. to browse a
// showroom. It takes the presses that land on it, as an image does, and draws nothing.
class SwipeArea : public Component {
public:
    static void reflect(TypeRegistry& types);
    float minDistance = 80.f; // layout units of sideways travel that make a swipe
    std::vector<OperationBinding> onSwipeLeft;
    std::vector<OperationBinding> onSwipeRight;

    // A press that travelled `units` sideways (negative: to the left) and came up; whether it
    // was a swipe.
    bool swipe(float units);
};

} // namespace eng
