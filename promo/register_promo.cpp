/*
 * Connects the promotion components to the app: their types, the engine services they need and the
 * per-run flags.
 */
#include "promo/register_promo.hpp"

#include <memory>

#include "engine/platform/app_store.hpp"
#include "engine/engine.hpp"
#include "engine/platform/web_request.hpp"
#include "promo/MoreAppsHandler.hpp"
#include "promo/NativeAdsHandler.hpp"
#include "promo/SelfCrossPromotionHandler.hpp"
#include "promo/ShowOncePerLaunch.hpp"

namespace skyshift {

void registerPromoComponents(eng::TypeRegistry& types) {
    SelfCrossPromotionHandler::reflect(types);
    NativeAdsHandler::reflect(types);
    MoreAppsHandler::reflect(types);
    ShowOncePerLaunch::reflect(types);
}

void setUpPromoServices(eng::Engine& engine) {
    // A store that is already installed is kept, so a repeated call changes nothing.
    if (!engine.service<eng::AppStore>()) {
        auto store = std::make_shared<eng::AppStore>(eng::AppStore::readSettings(engine.content().root(), engine.log()));
        // This has to come before the move below, which leaves store empty.
        engine.application().allowStoreScheme(store->settings().storeScheme);
        engine.setService(std::move(store));
    }
    if (!engine.service<eng::WebLimits>()) engine.setService(std::make_shared<eng::WebLimits>());
}

// These flags are static and outlive scenes, so a new run within the same process has to clear
// them itself.
void resetPromoRunState() {
    SelfCrossPromotionHandler::_updatesChecked = false;
    ShowOncePerLaunch::_shown = false;
    NativeAdsHandler::_updatesChecked = false;
    MoreAppsHandler::_updatesChecked = false;
}

} // namespace skyshift
