#pragma once

namespace eng { class TypeRegistry; }

namespace skyshift {
// Registers the component types of the game's services (analytics, ads, connectivity).
void registerServicesComponents(eng::TypeRegistry& types);
}
