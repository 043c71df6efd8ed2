/*
 * Switches its own object on or off through two argument-free calls.
 */
#include "engine/object_switch.hpp"

#include "engine/game_object.hpp"

namespace eng {

void ObjectSwitch::Activate() { gameObject().setActive(true); }
void ObjectSwitch::Deactivate() { gameObject().setActive(false); }

} // namespace eng
