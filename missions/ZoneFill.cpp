/*
 * Drives the waiting image of a zone through free functions that hold no state: progress lives in
 * the image's own fill amount, which `enter` and `leave` set back to zero and `fill` raises. Each
 * of these first checks the image and does nothing without it, so the marker then stays as it was.
 */
#include "missions/ZoneFill.hpp"

#include "engine/engine.hpp"
#include "missions/PlayerVehicle.hpp"

namespace zonefill {

namespace {
void showMarker(eng::Component& zone, bool shown) {
    if (eng::GameObject* marker = zone.gameObject().child(0)) marker->setActive(shown);
    else zone.reportMissing("marker (first child)");
}
bool have(eng::Component& zone, const eng::ComponentRef<eng::Image>& image) { return zone.require(image, "continueImage"); }
} // namespace

void enter(eng::Component& zone, const eng::ComponentRef<eng::Image>& image) {
    if (!have(zone, image)) return;
    // Emptied before it is shown, so progress from an earlier visit does not appear.
    image->setFillAmount(0.f);
    image->gameObject().setActive(true);
    showMarker(zone, false);
}

bool fill(eng::Component& zone, const eng::ComponentRef<eng::Image>& image) {
    if (!have(zone, image)) return false;
    // A delta of 0.02 s adds 0.3 x 0.02 = 0.006.
    image->setFillAmount(image->fillAmount() + kFillPerSecond * zone.engine().time().deltaTime());
    return image->fillAmount() >= 1.f;
}

void leave(eng::Component& zone, const eng::ComponentRef<eng::Image>& image) {
    if (!have(zone, image)) return;
    image->gameObject().setActive(false);
    image->setFillAmount(0.f);
    showMarker(zone, true);
}

void reset(eng::Component& zone, const eng::ComponentRef<eng::Image>& image) {
    if (!have(zone, image)) return;
    image->setFillAmount(0.f);
    image->gameObject().setActive(false);
}

void pointArrowAt(eng::Component& asker, eng::GameObject& target) {
    eng::LookAt* arrow = pointerArrow(asker);
    if (!arrow) return;
    // The target is set before the arrow is shown, so it does not appear aimed at its former
    // target.
    arrow->setTarget(&target);
    arrow->gameObject().setActive(true);
}

} // namespace zonefill
