/*
 * Adds the core components to the type registry through their own reflect functions.
 */
#include "core/register_core.hpp"

#include "core/OffAllSounds.hpp"
#include "core/SoundManager.hpp"

namespace skyshift {

void registerCoreComponents(eng::TypeRegistry& types) {
    SoundManager::reflect(types);
    OffAllSounds::reflect(types);
}

} // namespace skyshift
