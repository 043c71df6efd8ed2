/*
 * Lets the component's own game object be switched on and off through two ops registered by name
 * in the type registry.
 */
#include "engine/object_switch.hpp"

#include "engine/game_object.hpp"
#include "engine/type_registry.hpp"

namespace eng {

void ObjectSwitch::Activate() { gameObject().setActive(true); }
void ObjectSwitch::Deactivate() { gameObject().setActive(false); }

void ObjectSwitch::reflect(TypeRegistry& types) {
    types.add<ObjectSwitch>("ObjectSwitch").op("Activate", &ObjectSwitch::Activate).op("Deactivate", &ObjectSwitch::Deactivate);
}

} // namespace eng
