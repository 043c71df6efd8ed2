#include "app/register_components.hpp"

#include "core/PrefsManager.hpp"
#include "core/register_core.hpp"
#include "engine/engine.hpp"
#include "play/VehicleKitBridge.hpp"
#include "play/register_play.hpp"
#include "services/Data.hpp"
#include "services/register_services.hpp"

namespace skyshift {

void registerGameComponents(eng::TypeRegistry& types) {
    registerCoreComponents(types);
    registerServicesComponents(types);
    registerPlayComponents(types);
}

void setUpGame(eng::Engine& engine) {
    registerGameComponents(engine.types());
    PrefsManager::useStore(&engine.prefs());
    Data::useEngine(&engine);
    engine.setService<eng::VehicleKitHooks>(std::make_shared<VehicleKitBridge>());
}

void leaveGame() {
    PrefsManager::useStore(nullptr);
    Data::useEngine(nullptr);
}

} // namespace skyshift
