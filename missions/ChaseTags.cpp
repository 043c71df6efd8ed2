/*
 * Shared lookups and aiming for the chase components. Both lookups return null after reporting
 * through the asking component, so a caller only has to test the pointer.
 */
#include "missions/ChaseTags.hpp"

#include "engine/engine.hpp"
#include "engine/kits/flight/look_at.hpp"

namespace chase {

eng::GameObject* findTagged(const eng::Component& asker, std::string_view tag) {
    eng::GameObject* found = asker.engine().findWithTag(tag);
    if (!found) asker.reportMissing("first object tagged \"" + std::string(tag) + "\"");
    return found;
}

eng::NavMeshAgent* agentOf(const eng::Component& asker, eng::GameObject& object) {
    auto* agent = object.getComponent<eng::NavMeshAgent>();
    if (!agent) asker.reportMissing(object.path() + " NavMeshAgent");
    return agent;
}

void pointAt(eng::Transform& pointer, const eng::GameObject& target) {
    const eng::Vec3 to = target.transform().position() - pointer.position();
    // With both at the same position there is no direction to face, and the pointer keeps its
    // rotation.
    if (glm::length(to) > 0.f) pointer.setRotation(eng::lookRotation(to));
}

} // namespace chase
