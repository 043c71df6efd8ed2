/*
 * Declares a promotion panel whose two buttons, PlayBtn and OkBtn, both receive the store action
 * of the chosen app. closeBtn is the object the base hides or shows. updateRoutine sends a
 * downloaded descriptor to updateMoreAppsPage, and the class has its own once-per-run update flag.
 */
#pragma once

#include "promo/PromoPanelHandler.hpp"

namespace eng { class TypeRegistry; }

// The promotion panel with a play and an OK button.
class SelfCrossPromotionHandler : public PromoHandlerClass<SelfCrossPromotionHandler, PromoPanelHandler> {
public:
    eng::ComponentRef<eng::Button> OkBtn;
    eng::ObjectRef closeBtn;

    eng::Routine updateMoreAppsPage(std::string responseJson, CompletionRef done = nullptr);

    static void reflect(eng::TypeRegistry& types);

protected:
    const Names& names() const override;
    eng::Routine updateRoutine(std::string responseJson, CompletionRef done) override {
        return updateMoreAppsPage(std::move(responseJson), std::move(done));
    }
    eng::ObjectRef closeObject() const override { return closeBtn; }
    std::vector<eng::ComponentRef<eng::Button>> storeButtons() const override { return {PlayBtn, OkBtn}; }
};
