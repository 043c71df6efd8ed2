/*
 * Registers BuiltInEntries and its two fields, android and ios, with the type registry.
 */
#include "engine/ui/built_in_entries.hpp"

#include "engine/scene/type_registry.hpp"

namespace eng {

void BuiltInEntries::reflect(TypeRegistry& types) {
    types.add<BuiltInEntries>("BuiltInEntries").field("android", &BuiltInEntries::android).field("ios", &BuiltInEntries::ios);
}

} // namespace eng
