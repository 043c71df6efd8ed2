/*
 * Declares the missions registration call, with the registry type only forward-declared.
 */
#pragma once

namespace eng { class TypeRegistry; }

namespace skyshift {
void registerMissionsComponents(eng::TypeRegistry& types);
}
