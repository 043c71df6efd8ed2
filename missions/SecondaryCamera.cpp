#include "missions/SecondaryCamera.hpp"

#include "engine/engine.hpp"
#include "play/ClockHolds.hpp"

void SecondaryCamera::start() { startRoutine(play()); }

eng::Routine SecondaryCamera::play() {
    engine().time().setTimeScale(1.f); // even if the scene before left the game paused
    if (auto* holds = engine().service<ClockHolds>()) holds->holdWhileActive(gameObject()); // the shot has the view
    eng::GameObject* canvas = engine().findWithTag("MainCanvas");
    eng::GameObject* interface = canvas ? canvas->child(0) : nullptr;
    if (interface) interface->setActive(false);
    else reportMissing("first child of the object tagged \"MainCanvas\"");
    co_await eng::WaitForSeconds{kShotSeconds};
    if (interface) interface->setActive(true);
    gameObject().setActive(false);
}

void SecondaryCamera::reflect(eng::TypeRegistry& types) { types.add<SecondaryCamera>("SecondaryCamera"); }
