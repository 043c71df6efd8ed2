/*
 * Names the log prefix, cache file and icon files of the native ad panel and hands each downloaded
 * descriptor to the update routine shared with the other handlers.
 */
#include "promo/NativeAdsHandler.hpp"

#include "engine/scene/type_registry.hpp"

const PromoHandler::Names& NativeAdsHandler::names() const {
    static const Names names{"NativeAds: ", "Orvane_NativeAds.json", "NativeAds_"};
    return names;
}

eng::Routine NativeAdsHandler::updateNativeAds(std::string responseJson, CompletionRef done) {
    return applyDownloadedDescriptor(std::move(responseJson), std::move(done));
}

void NativeAdsHandler::reflect(eng::TypeRegistry& types) {
    auto type = types.add<NativeAdsHandler>("NativeAdsHandler");
    describePanel<NativeAdsHandler>(type).field("closeButton", &NativeAdsHandler::closeButton);
}
