#include "app/register_components.hpp"

#include "core/register_core.hpp"
#include "play/register_play.hpp"

namespace skyshift {

void registerGameComponents(eng::TypeRegistry& types) {
    registerCoreComponents(types);
    registerPlayComponents(types);
}

} // namespace skyshift
