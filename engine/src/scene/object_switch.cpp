/*
 * Makes switching its game object on and off available as two named operations, which reflect
 * registers under the type name ObjectSwitch.
 */
#include "engine/scene/object_switch.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

void ObjectSwitch::Activate() { gameObject().setActive(true); }
void ObjectSwitch::Deactivate() { gameObject().setActive(false); }

void ObjectSwitch::reflect(TypeRegistry& types) {
    types.add<ObjectSwitch>("ObjectSwitch").op("Activate", &ObjectSwitch::Activate).op("Deactivate", &ObjectSwitch::Deactivate);
}

} // namespace eng
