#pragma once

#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "promo/PromoHandler.hpp"

// A panel that promotes one app of the descriptor, chosen at random on each fill: its icon
// and buttons that open its store page. The close object is hidden when the choice falls
// on this app itself.
class PromoPanelHandler : public PromoHandler {
public:
    eng::ComponentRef<eng::Image> PromoImage;
    eng::ComponentRef<eng::Button> PlayBtn;
    int randomNumberofApps = 0; // index of the app on show
    std::string id;             // its store identifier

protected:
    virtual eng::ObjectRef closeObject() const = 0;
    // The buttons that get the store-page action of the app on show.
    virtual std::vector<eng::ComponentRef<eng::Button>> storeButtons() const { return {PlayBtn}; }
    void finishFill(const CrossPromoDescriptor& descriptor) override;
};

// The panel fields shared by both panels, after those of every handler.
template <class T, class Builder> Builder& describePanel(Builder& builder) {
    return describeHandler<T>(builder)
        .field("PromoImage", asMemberOf<T>(&PromoPanelHandler::PromoImage))
        .field("PlayBtn", asMemberOf<T>(&PromoPanelHandler::PlayBtn))
        .field("randomNumberofApps", asMemberOf<T>(&PromoPanelHandler::randomNumberofApps))
        .field("id", asMemberOf<T>(&PromoPanelHandler::id));
}
