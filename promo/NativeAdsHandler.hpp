/*
 * Declares a promotion panel that keeps the base's single PlayBtn as its store button and names
 * closeButton as the object to hide or show. updateRoutine forwards a downloaded descriptor to
 * updateNativeAds, the public entry point.
 */
#pragma once

#include "promo/PromoPanelHandler.hpp"

namespace eng { class TypeRegistry; }

// The native-ad panel: like the promotion panel, with one play button.
class NativeAdsHandler : public PromoHandlerClass<NativeAdsHandler, PromoPanelHandler> {
public:
    eng::ObjectRef closeButton;

    eng::Routine updateNativeAds(std::string responseJson, CompletionRef done = nullptr);

    static void reflect(eng::TypeRegistry& types);

protected:
    const Names& names() const override;
    eng::Routine updateRoutine(std::string responseJson, CompletionRef done) override {
        return updateNativeAds(std::move(responseJson), std::move(done));
    }
    eng::ObjectRef closeObject() const override { return closeButton; }
};
