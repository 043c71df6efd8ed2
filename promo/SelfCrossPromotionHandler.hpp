#pragma once

#include "promo/PromoPanelHandler.hpp"

namespace eng { class TypeRegistry; }

// The promotion card of the menu: the promoted app's icon and name, a button that opens its
// store page, and OK and close buttons that put the card away (scene wiring).
class SelfCrossPromotionHandler : public PromoHandlerClass<SelfCrossPromotionHandler, PromoPanelHandler> {
public:
    eng::ComponentRef<eng::Button> OkBtn;
    eng::ObjectRef closeBtn;
    eng::ComponentRef<eng::Text> appName; // the promoted app's title
    std::string shownId; // store identifier of the app the card shows as laid out, before a fill

    void start() override;

    eng::Routine updateMoreAppsPage(std::string responseJson, CompletionRef done = nullptr);

    static void reflect(eng::TypeRegistry& types);

protected:
    const Names& names() const override;
    eng::Routine updateRoutine(std::string responseJson, CompletionRef done) override {
        return updateMoreAppsPage(std::move(responseJson), std::move(done));
    }
    eng::ObjectRef closeObject() const override { return closeBtn; }
    void finishFill(const CrossPromoDescriptor& descriptor) override;

private:
    bool layoutListener_ = false; // PlayBtn holds the action of shownId
};
