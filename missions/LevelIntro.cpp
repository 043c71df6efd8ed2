/*
 * Stages a timed intro: onEnable holds the player's clocks, aligns the camera if asked, shows the
 * extra objects and schedules EndIt. EndIt hides them all again, hands over to ObjectiveHandler
 * and destroys this component.
 */
#include "missions/LevelIntro.hpp"

#include "engine/engine.hpp"
#include "missions/ObjectiveHandler.hpp"
#include "play/ClockHolds.hpp"

void LevelIntro::onEnable() {
    // The player's clocks wait while the intro has the camera.
    if (auto* holds = engine().service<ClockHolds>(); holds && Cam) holds->holdWhileActive(Cam->gameObject());
    if (DontRotate && Cam && CamDummie) Cam->transform().setRotation(CamDummie->transform().rotation());
    for (const auto& object : ToEnable)
        if (object) object->setActive(true);
    invoke("EndIt", delay);
}

void LevelIntro::EndIt() {
    if (CamDummie) CamDummie->setActive(false);
    if (Cam) Cam->gameObject().setActive(false);
    // Hides the whole list without remembering earlier states, so an object that was already
    // active before the intro is hidden too.
    for (const auto& object : ToEnable)
        if (object) object->setActive(false);
    if (ObjectiveHandler::instance) ObjectiveHandler::instance->InitObjeiveMech();
    else reportMissing("ObjectiveHandler.instance");
    engine().destroy(*this);
}

void LevelIntro::reflect(eng::TypeRegistry& types) {
    types.add<LevelIntro>("LevelIntro")
        .field("Cam", &LevelIntro::Cam)
        .field("ToEnable", &LevelIntro::ToEnable)
        .field("CamDummie", &LevelIntro::CamDummie)
        .field("DontRotate", &LevelIntro::DontRotate)
        .field("delay", &LevelIntro::delay)
        .op("EndIt", &LevelIntro::EndIt);
}
