/*
 * Declares the call that enters the built-in component types into a TypeRegistry.
 */
#pragma once

namespace eng {
class TypeRegistry;
void registerBuiltinComponents(TypeRegistry& types);
} // namespace eng
