#pragma once

namespace eng {

class TypeRegistry;

// Registers Rigidbody and the collider components with their scene fields.
void registerPhysicsComponents(TypeRegistry& types);

} // namespace eng
