/*
 * Supplies this panel's log prefix and cache file names, which keep its files apart from the other
 * handlers', and passes downloaded text to the shared update routine. reflect adds both own fields
 * after the common ones.
 */
#include "promo/SelfCrossPromotionHandler.hpp"

#include "engine/type_registry.hpp"

const PromoHandler::Names& SelfCrossPromotionHandler::names() const {
    static const Names names{"SelfCrossPromo: ", "Orvane_SelfCrossPromo.json", "SelfCrossPromo_"};
    return names;
}

eng::Routine SelfCrossPromotionHandler::updateMoreAppsPage(std::string responseJson, CompletionRef done) {
    return applyDownloadedDescriptor(std::move(responseJson), std::move(done));
}

void SelfCrossPromotionHandler::reflect(eng::TypeRegistry& types) {
    using T = SelfCrossPromotionHandler;
    auto type = types.add<T>("SelfCrossPromotionHandler");
    describePanel<T>(type).field("OkBtn", &T::OkBtn).field("closeBtn", &T::closeBtn);
}
