#pragma once

#include <string_view>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"

// The tags by which the chase components find one another.
namespace chase {

inline constexpr std::string_view kThief = "Enemy";
inline constexpr std::string_view kPolice = "Police";
inline constexpr std::string_view kMeetingPoint = "PlayerPoint";
inline constexpr std::string_view kEvidence = "Proof";

// The first active object with `tag`; logs on behalf of `asker` when there is none.
eng::GameObject* findTagged(const eng::Component& asker, std::string_view tag);
// The navigation agent of `object`; logs on behalf of `asker` when there is none.
eng::NavMeshAgent* agentOf(const eng::Component& asker, eng::GameObject& object);
// Turns `pointer` so that its forward axis points at `target`.
void pointAt(eng::Transform& pointer, const eng::GameObject& target);

} // namespace chase
