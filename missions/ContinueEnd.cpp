/*
 * Runs the drop-off through the trigger callbacks: entering arms isOnce, each stay callback feeds
 * the shared fill image, and leaving disarms it again. Once zonefill::fill returns true, dropOff
 * shows the fade, hides the image and starts two separate delays, one for the controller and one
 * for the level-complete call.
 */
#include "missions/ContinueEnd.hpp"

#include "engine/engine.hpp"
#include "missions/ZoneFill.hpp"
#include "play/UIManagerObject.hpp"

void ContinueEnd::start() {
    isOnce = true;
    zonefill::reset(*this, continueImage);
}

void ContinueEnd::OnIt() { zonefill::pointArrowAt(*this, gameObject()); }

void ContinueEnd::onTriggerEnter(eng::GameObject& other) {
    if (!other.compareTag(zonefill::kRiderTag)) return;
    isOnce = true;
    zonefill::enter(*this, continueImage);
}

void ContinueEnd::onTriggerStay(eng::GameObject& other) {
    if (!other.compareTag(zonefill::kRiderTag) || !isOnce) return;
    if (zonefill::fill(*this, continueImage)) dropOff();
}

void ContinueEnd::dropOff() {
    show(fade, "fade", true);
    continueImage->gameObject().setActive(false);
    // Disarms the zone, so further stay callbacks from a rider still standing inside return early
    // instead of dropping off again.
    isOnce = false;
    // The name matches the op registered in reflect; rename both together.
    invoke("OnitAgain", kControllerAfterSeconds);
    if (!UIManagerObject::instance) return reportMissing("UIManagerObject.instance");
    UIManagerObject::instance->ShowLevelCompleteAfter(kCompleteDelaySeconds);
}

void ContinueEnd::onTriggerExit(eng::GameObject& other) {
    if (!other.compareTag(zonefill::kRiderTag)) return;
    isOnce = false;
    zonefill::leave(*this, continueImage);
}

void ContinueEnd::OnitAgain() {
    show(controller, "controller", true);
}

void ContinueEnd::reflect(eng::TypeRegistry& types) {
    types.add<ContinueEnd>("ContinueEnd")
        .field("continueImage", &ContinueEnd::continueImage)
        .field("fade", &ContinueEnd::fade)
        .field("controller", &ContinueEnd::controller)
        .field("isOnce", &ContinueEnd::isOnce)
        .op("OnIt", &ContinueEnd::OnIt)
        .op("OnitAgain", &ContinueEnd::OnitAgain);
}
