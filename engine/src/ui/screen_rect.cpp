/*
 * Registers under their data names the anchors, pivot, position and size from which the layout
 * works out an element's box.
 */
#include "engine/ui/screen_rect.hpp"

#include "engine/scene/type_registry.hpp"

namespace eng {

void ScreenRect::reflect(TypeRegistry& types) {
    types.add<ScreenRect>("ScreenRect")
        .field("anchorMin", &ScreenRect::anchorMin)
        .field("anchorMax", &ScreenRect::anchorMax)
        .field("pivot", &ScreenRect::pivot)
        .field("position", &ScreenRect::position)
        .field("size", &ScreenRect::size);
}

} // namespace eng
