/*
 * Ties the game to one engine and unties it again. Setup registers the component types, then hands
 * the engine, its preference store and its log to static functions, and last installs the services
 * that answer the kits and the missions. The static side outlives any one engine, so leaving has
 * to clear it.
 */
#include "app/register_components.hpp"

#include "ambient/register_ambient.hpp"
#include "app/default_bindings.hpp"
#include "core/PrefsManager.hpp"
#include "core/register_core.hpp"
#include "engine/engine.hpp"
#include "frontend/MainMenuManager.hpp"
#include "frontend/register_frontend.hpp"
#include "missions/CheckpointChainLookup.hpp"
#include "missions/RaceStandingLookup.hpp"
#include "missions/register_missions.hpp"
#include "play/ClockHolds.hpp"
#include "play/VehicleKitBridge.hpp"
#include "play/register_play.hpp"
#include "promo/register_promo.hpp"
#include "services/AdMob_VK.hpp"
#include "services/Data.hpp"
#include "services/register_services.hpp"

namespace skyshift {

void registerGameComponents(eng::TypeRegistry& types) {
    registerCoreComponents(types);
    registerServicesComponents(types);
    registerPlayComponents(types);
    registerMissionsComponents(types);
    registerFrontendComponents(types);
    registerPromoComponents(types);
    registerAmbientComponents(types);
}

void setUpGame(eng::Engine& engine) {
    registerGameComponents(engine.types());
    eng::useDefaultInputBindings(engine, defaultInputBindings());
    PrefsManager::useStore(&engine.prefs(), &engine.log());
    Data::useEngine(&engine);
    // A watched video pays through the live main menu, which shows the reward.
    Data::useRewardRecipient([] {
        // The menu is looked up at each call because the lambda captures nothing. With no menu
        // alive it returns false and nothing is paid.
        if (!MainMenuManager::instance) return false;
        MainMenuManager::instance->RewardedToUser();
        return true;
    });
    setUpPromoServices(engine);
    // The template argument is the type a service is set as, so the bridge and both lookups go in
    // under a type other than their own class.
    engine.setService<eng::VehicleKitHooks>(std::make_shared<VehicleKitBridge>());
    engine.setService<CheckpointChain>(std::make_shared<CheckpointChainLookup>());
    engine.setService<RaceStanding>(std::make_shared<RaceStandingLookup>());
    engine.setService<ClockHolds>(std::make_shared<ClockHolds>());
}

void leaveGame() {
    // Only state outside the engine is cleared here; the services set in setUpGame stay with the
    // engine.
    PrefsManager::useStore(nullptr);
    Data::useEngine(nullptr);
    Data::useRewardRecipient(nullptr);
    AdMob_VK::reset();
    resetPromoRunState();
}

} // namespace skyshift
