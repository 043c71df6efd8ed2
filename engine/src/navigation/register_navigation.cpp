/*
 * Describes the navigation surface and agent components to the type registry, pairing names with
 * member pointers for fields and with methods for ops.
 */
#include "engine/navigation/register_navigation.hpp"

#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

// The strings are separate from the C++ identifiers, so renaming a member leaves its registered
// name as it was until the string is changed too.
void registerNavigationComponents(TypeRegistry& types) {
    // Surfaces bake before the agents of the same scene start.
    types.add<NavMeshSurface>("NavMeshSurface")
        .order(-50)
        .field("agentRadius", &NavMeshSurface::agentRadius)
        .field("agentHeight", &NavMeshSurface::agentHeight)
        .field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .field("cellSize", &NavMeshSurface::cellSize)
        .field("walkableLayers", &NavMeshSurface::walkableLayers)
        .op("Rebuild", &NavMeshSurface::rebuild);
    // No order is set here, so baking first rests on the surface's -50 alone.
    types.add<NavMeshAgent>("NavMeshAgent")
        .field("destination", &NavMeshAgent::destination)
        .field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("isStopped", &NavMeshAgent::isStopped)
        .op("ResetPath", &NavMeshAgent::resetPath);
}

} // namespace eng
