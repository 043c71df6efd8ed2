#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

// The three steps by which the menu leaves for another scene: show the loading screen, take
// the scene loader from it or its children, and ask it for the scene. `field` names the
// caller's reference in the report of a broken scene.
void loadBehind(const eng::Component& caller, const eng::ObjectRef& screen, std::string_view field,
                const std::string& scene);
