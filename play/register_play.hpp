/*
 * Declares the single call that registers the play components' types.
 */
#pragma once

namespace eng { class TypeRegistry; }

namespace skyshift {
void registerPlayComponents(eng::TypeRegistry& types);
}
