/*
 * Declares the function that registers the frontend components with a type registry.
 */
#pragma once

namespace eng { class TypeRegistry; }

namespace skyshift {
void registerFrontendComponents(eng::TypeRegistry& types);
}
