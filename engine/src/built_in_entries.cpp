/*
 * Registers the component's `android` and `ios` fields under those same names.
 */
#include "engine/built_in_entries.hpp"

#include "engine/type_registry.hpp"

namespace eng {

void BuiltInEntries::reflect(TypeRegistry& types) {
    types.add<BuiltInEntries>("BuiltInEntries").field("android", &BuiltInEntries::android).field("ios", &BuiltInEntries::ios);
}

} // namespace eng
