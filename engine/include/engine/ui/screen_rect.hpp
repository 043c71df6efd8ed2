#pragma once

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"

namespace eng {

// Where a UI object sits inside its parent's rectangle (the canvas's, for a canvas's
// children), in the canvas's layout units with y growing downwards. Anchors are fractions
// of the parent: equal anchors pin the object to one point, `size` wide and high; apart,
// the object stretches between them and `size` is added to that span. `position` moves
// the pivot from the anchor point; the pivot is a fraction of the object's own size.
// An object without one fills its parent.
class ScreenRect : public Component {
public:
    static void reflect(TypeRegistry& types);
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.f};
    Vec2 size{160.f, 60.f};
};

} // namespace eng
