#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/base/math.hpp"

namespace eng {

class TypeRegistry;
void registerFlightKit(TypeRegistry& types);

// The rotation whose forward axis (+Z) points along `direction`, keeping its up axis as close
// to `up` as it can; `direction` need not be normalised. Straight up or down it picks +Z as up.
Quat lookRotation(Vec3 direction, Vec3 up = kUp);

// Keeps its object's forward axis pointing at the target, e.g. the arrow that shows the
// player where to go. Without a target the object keeps its orientation.
class LookAt : public Component {
public:
    ObjectRef target;

    void setTarget(GameObject* object) { target = object; }

    void lateUpdate() override;
};

} // namespace eng
