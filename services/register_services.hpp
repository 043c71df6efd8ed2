#pragma once

namespace eng { class TypeRegistry; }

namespace skyshift {
// Registers the component types of the game's services (Data).
void registerServicesComponents(eng::TypeRegistry& types);
}
