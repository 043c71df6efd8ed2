/*
 * Moves a counter and the image's fill forward together until the counter reaches `endpoint`.
 */
#include "frontend/LoadingFill.hpp"

#include "engine/engine.hpp"

void LoadingFill::onEnable() {
    eng::GameObject* first = gameObject().child(0);
    image = first ? first->getComponent<eng::Image>() : nullptr;
    if (!image) reportMissing("image (first child Image)");
}

void LoadingFill::update() {
    // With the default 50 that takes about 0.83 s, which adds about 0.08 of fill at 0.1 per
    // second.
    if (stratpoint >= endpoint || !image) return;
    const float dt = engine().time().deltaTime();
    stratpoint += kCounterRate * dt;
    image->setFillAmount(image->fillAmount() + dt * fillPerSecond_);
}

void LoadingFill::onDisable() {
    if (image) image->setFillAmount(0.f);
    stratpoint = 0.f;
}
