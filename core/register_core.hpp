/*
 * Declares the single entry point for registering the core components.
 */
#pragma once

namespace eng { class TypeRegistry; }

namespace skyshift {
void registerCoreComponents(eng::TypeRegistry& types);
}
