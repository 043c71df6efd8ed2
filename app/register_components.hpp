#pragma once

namespace eng { class TypeRegistry; }

namespace skyshift {
// Registers every component type of the game, subsystem by subsystem.
void registerGameComponents(eng::TypeRegistry& types);
}
