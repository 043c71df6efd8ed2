#include "missions/SecondaryCamera.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "play/ClockHolds.hpp"

void SecondaryCamera::start() { startRoutine(play()); }

eng::Routine SecondaryCamera::play() {
    engine().time().setTimeScale(1.f); // even if the scene before left the game paused
    if (auto* holds = engine().service<ClockHolds>()) holds->holdWhileActive(gameObject()); // the shot has the view
    // The whole HUD goes from the screen for the shot: its canvas stops drawing and taking
    // presses, while its objects stay active, so the rider may still ride off under the shot.
    // Afterwards the canvas draws again if the shot was what stopped it.
    eng::GameObject* hud = engine().findWithTag("MainCanvas");
    eng::ComponentRef<eng::Canvas> canvas = hud ? hud->getComponent<eng::Canvas>() : nullptr;
    const bool hidden = canvas && canvas->enabled();
    if (!canvas) reportMissing("Canvas of the object tagged \"MainCanvas\"");
    if (hidden) canvas->setEnabled(false);
    co_await eng::WaitForSeconds{kShotSeconds};
    if (hidden && canvas) canvas->setEnabled(true);
    gameObject().setActive(false);
}

void SecondaryCamera::reflect(eng::TypeRegistry& types) { types.add<SecondaryCamera>("SecondaryCamera"); }
