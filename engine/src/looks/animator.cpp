/*
 * Registers Animator's stored parameters with the type registry as one field.
 */
#include "engine/looks/animator.hpp"

#include "engine/scene/type_registry.hpp"

namespace eng {

void Animator::reflect(TypeRegistry& types) {
    types.add<Animator>("Animator").field("parameters", &Animator::parameters_);
}

} // namespace eng
