#pragma once

namespace eng {
class Engine;
class TypeRegistry;
} // namespace eng

namespace skyshift {

void registerPromoComponents(eng::TypeRegistry& types);
// Installs the store and download settings the promotion components use.
void setUpPromoServices(eng::Engine& engine);
// A new run of the app: every handler class may check for updates once again.
void resetPromoRunState();

} // namespace skyshift
