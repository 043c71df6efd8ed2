#include "missions/SecondaryCamera.hpp"

#include "engine/engine.hpp"
#include "play/ClockHolds.hpp"
#include "play/UIManagerObject.hpp"

bool SecondaryCamera::levelScreenUp() const {
    const UIManagerObject* screens = UIManagerObject::instance;
    if (!screens) return false;
    for (const eng::ObjectRef* screen : {&screens->pauseMenu, &screens->levelCompleteMenu, &screens->levelFailMenu})
        if (*screen && (*screen)->activeSelf()) return true;
    return false;
}

void SecondaryCamera::start() { startRoutine(play()); }

eng::Routine SecondaryCamera::play() {
    engine().time().setTimeScale(1.f); // even if the scene before left the game paused
    if (auto* holds = engine().service<ClockHolds>()) holds->holdWhileActive(gameObject()); // the shot has the view
    // The whole HUD goes for the shot, and comes back only if the shot hid it and nothing
    // else (an end screen, the pause) has hidden it since.
    eng::ObjectRef hud = engine().findWithTag("MainCanvas");
    const bool hidden = hud && hud->activeSelf();
    if (!hud) reportMissing("object tagged \"MainCanvas\"");
    if (hidden) hud->setActive(false);
    co_await eng::WaitForSeconds{kShotSeconds};
    if (hidden && hud && !hud->activeSelf() && !levelScreenUp()) hud->setActive(true);
    gameObject().setActive(false);
}

void SecondaryCamera::reflect(eng::TypeRegistry& types) { types.add<SecondaryCamera>("SecondaryCamera"); }
