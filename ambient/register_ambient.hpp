/*
 * Declares the single entry point through which the ambient components are registered.
 */
#pragma once

namespace eng { class TypeRegistry; }

namespace skyshift {
void registerAmbientComponents(eng::TypeRegistry& types);
}
