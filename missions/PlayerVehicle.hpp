#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/kits/flight/look_at.hpp"

// The player's vehicle of the running level (selectPlayer of LevelManger.instance), or null.
eng::GameObject* playerVehicle();
// Whether `object` is the player's vehicle or a part of it (a collider on one of its children).
bool isPlayerVehicle(const eng::GameObject& object);
// The look-at component of the vehicle's pointer arrow (TriggerObject.arrow). Logs what is
// missing on behalf of `asker` and returns null when there is none.
eng::LookAt* pointerArrow(const eng::Component& asker);
