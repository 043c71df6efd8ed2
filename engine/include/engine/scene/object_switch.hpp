#pragma once

#include "engine/scene/component.hpp"

namespace eng {

// Lets controls show or hide an object through a binding, e.g. a resume button that brings
// the HUD back. The operations act on the switch's own object.
class ObjectSwitch : public Component {
public:
    static void reflect(TypeRegistry& types);
    void Activate();
    void Deactivate();
};

} // namespace eng
