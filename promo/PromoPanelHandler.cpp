/*
 * Fills a panel at the end of the icon pass by drawing one app at random, showing its icon and
 * giving the store buttons its action. Subclasses supply the close object and the buttons.
 */
#include "promo/PromoPanelHandler.hpp"

#include <random>

#include "engine/engine.hpp"

void PromoPanelHandler::finishFill(const CrossPromoDescriptor& descriptor) {
    if (descriptor.Items.empty()) {
        error("the descriptor lists no apps");
        return;
    }
    // Both bounds are inclusive: 3 apps give 0 to 2. The empty check above keeps the upper bound
    // from becoming -1.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(descriptor.Items.size()) - 1);
    randomNumberofApps = pick(engine().random());
    id = descriptor.Items[static_cast<std::size_t>(randomNumberofApps)].Id;

    const eng::ObjectRef close = closeObject();
    if (id == ownStoreIdentifier()) {
        if (close) close->setActive(false);
        if (PromoImage) PromoImage->setEnabled(false);
    } else {
        if (close) close->setActive(true);
        if (PromoImage) {
            PromoImage->setEnabled(true);
            PromoImage->sprite = pictureFromIconFile(randomNumberofApps);
        }
    }
    // Listeners of earlier fills stay: after a refresh a click opens both choices.
    for (const auto& button : storeButtons())
        if (button) button->addListener(getBtnAction(id));
}
