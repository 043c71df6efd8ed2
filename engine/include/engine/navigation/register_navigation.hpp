#pragma once

namespace eng {

class TypeRegistry;

// Registers NavMeshSurface and NavMeshAgent with their scene fields.
void registerNavigationComponents(TypeRegistry& types);

} // namespace eng
