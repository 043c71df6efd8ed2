#include "promo/register_promo.hpp"

#include <memory>

#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "engine/web_request.hpp"
#include "promo/MoreAppsHandler.hpp"
#include "promo/NativeAdsHandler.hpp"
#include "promo/SelfCrossPromotionHandler.hpp"

namespace skyshift {

void registerPromoComponents(eng::TypeRegistry& types) {
    SelfCrossPromotionHandler::reflect(types);
    NativeAdsHandler::reflect(types);
    MoreAppsHandler::reflect(types);
}

void setUpPromoServices(eng::Engine& engine) {
    if (!engine.service<eng::Device>())
        engine.setService(std::make_shared<eng::Device>(eng::Device::readSettings(engine.content().root(), engine.log()), engine.log()));
    if (!engine.service<eng::WebLimits>()) engine.setService(std::make_shared<eng::WebLimits>());
}

void resetPromoRunState() {
    SelfCrossPromotionHandler::_updatesChecked = false;
    NativeAdsHandler::_updatesChecked = false;
    MoreAppsHandler::_updatesChecked = false;
}

} // namespace skyshift
