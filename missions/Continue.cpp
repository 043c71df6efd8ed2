/*
 * Turns the rider's wait in the trigger into a boarding. Entering allows filling, each stay
 * callback fills the image further, and board hands over to the destination zone once fill reports
 * completion. Leaving early withdraws the permission in isOnce until the next entry.
 */
#include "missions/Continue.hpp"

#include "engine/engine.hpp"
#include "missions/ZoneFill.hpp"
#include "play/UIManagerObject.hpp"

void Continue::start() {
    isOnce = true;
    zonefill::reset(*this, continueImage);
    invoke("OnIt", kArrowAfterSeconds);
}

void Continue::OnIt() { zonefill::pointArrowAt(*this, gameObject()); }

void Continue::onTriggerEnter(eng::GameObject& other) {
    if (!other.compareTag(zonefill::kRiderTag)) return;
    isOnce = true;
    zonefill::enter(*this, continueImage);
}

void Continue::onTriggerStay(eng::GameObject& other) {
    if (!other.compareTag(zonefill::kRiderTag) || !isOnce) return;
    if (zonefill::fill(*this, continueImage)) board();
}

void Continue::board() {
    // Cleared first, so that further stay callbacks cannot board twice.
    isOnce = false;
    // Each missing reference ends the sequence at that point. Without a destination the zone stays
    // active, and only a new entry allows another try.
    if (!require(controller, "controller")) return;
    controller->setActive(true);
    zonefill::pointArrowAt(*this, *controller);
    gameObject().setActive(false);
    continueImage->gameObject().setActive(false);
    if (!require(FadeImage, "FadeImage")) return;
    FadeImage->gameObject().setActive(true);
    invoke("FadeOffImage", kFadeSeconds); // runs although this zone is inactive by then
    if (!require(pessanger, "pessanger")) return;
    pessanger->setActive(false);
    if (!UIManagerObject::instance) return reportMissing("UIManagerObject.instance");
    UIManagerObject::instance->ShowCustomDialog(kBoardedText, kBoardedTextSeconds);
}

void Continue::onTriggerExit(eng::GameObject& other) {
    if (!other.compareTag(zonefill::kRiderTag)) return;
    isOnce = false;
    zonefill::leave(*this, continueImage);
}

// Reached by name through the invoke in board, so its op string must stay the same.
void Continue::FadeOffImage() {
    show(FadeImage, "FadeImage", false);
}

void Continue::reflect(eng::TypeRegistry& types) {
    types.add<Continue>("Continue")
        .field("continueImage", &Continue::continueImage)
        .field("FadeImage", &Continue::FadeImage)
        .field("controller", &Continue::controller)
        .field("pessanger", &Continue::pessanger)
        .field("isOnce", &Continue::isOnce)
        .op("OnIt", &Continue::OnIt)
        .op("FadeOffImage", &Continue::FadeOffImage);
}
