/*
 * Runs a promotion card: start gives its store button the app named by shownId, and finishFill
 * later swaps in an app from the descriptor and writes its title. The layoutListener_ flag links
 * the two, saying whether the button still has that first action.
 */
#include "promo/SelfCrossPromotionHandler.hpp"

#include "engine/scene/type_registry.hpp"

const PromoHandler::Names& SelfCrossPromotionHandler::names() const {
    static const Names names{"SelfCrossPromo: ", "Orvane_SelfCrossPromo.json", "SelfCrossPromo_"};
    return names;
}

void SelfCrossPromotionHandler::start() {
    // Until a descriptor fills it, the card's store button opens the app it shows.
    if (!shownId.empty() && PlayBtn) {
        id = shownId;
        PlayBtn->addListener(getBtnAction(shownId));
        layoutListener_ = true;
    }
    PromoHandler::start();
}

void SelfCrossPromotionHandler::finishFill(const CrossPromoDescriptor& descriptor) {
    // Runs before the base fill, which gives the button its new action; clearing afterwards would
    // remove that one too. A descriptor without apps leaves the first action in place.
    if (layoutListener_ && PlayBtn && !descriptor.Items.empty()) {
        PlayBtn->removeAllListeners();
        layoutListener_ = false;
    }
    PromoPanelHandler::finishFill(descriptor);
    if (!appName || descriptor.Items.empty()) return;
    const auto index = static_cast<std::size_t>(randomNumberofApps);
    appName->text = index < descriptor.Items.size() ? descriptor.Items[index].AppTitle : std::string();
}

eng::Routine SelfCrossPromotionHandler::updateMoreAppsPage(std::string responseJson, CompletionRef done) {
    return applyDownloadedDescriptor(std::move(responseJson), std::move(done));
}

void SelfCrossPromotionHandler::reflect(eng::TypeRegistry& types) {
    using T = SelfCrossPromotionHandler;
    auto type = types.add<T>("SelfCrossPromotionHandler");
    describePanel<T>(type).field("OkBtn", &T::OkBtn).field("closeBtn", &T::closeBtn).field("appName", &T::appName).field("shownId", &T::shownId);
}
