#include "app/register_components.hpp"

#include "play/register_play.hpp"

namespace skyshift {

void registerGameComponents(eng::TypeRegistry& types) { registerPlayComponents(types); }

} // namespace skyshift
