/*
 * Drives both jet effects through setJets; the delayed variants schedule the immediate ones by
 * their registered names.
 */
#include "play/ParticilController.hpp"

#include "engine/scene/type_registry.hpp"

// The left jet is switched before the right one is checked, so a missing right jet still leaves
// the left one changed, while a missing left jet stops both.
void ParticilController::setJets(bool active) {
    if (!require(fireparticleLeft, "fireparticleLeft")) return;
    fireparticleLeft->setActive(active);
    if (!require(fireparticlRight, "fireparticlRight")) return;
    fireparticlRight->setActive(active);
}

void ParticilController::ActiveObject() { setJets(true); }
void ParticilController::UnActiveObject() { setJets(false); }
// The string has to match the op name registered in reflect.
void ParticilController::ActiveAfter(float seconds) { invoke("ActiveObject", seconds); }
void ParticilController::UnActiveAfter(float seconds) { invoke("UnActiveObject", seconds); }

void ParticilController::reflect(eng::TypeRegistry& types) {
    types.add<ParticilController>("ParticilController")
        .field("fireparticleLeft", &ParticilController::fireparticleLeft)
        .field("fireparticlRight", &ParticilController::fireparticlRight)
        .op("ActiveObject", &ParticilController::ActiveObject)
        .op("UnActiveObject", &ParticilController::UnActiveObject)
        .op("ActiveAfter", &ParticilController::ActiveAfter)
        .op("UnActiveAfter", &ParticilController::UnActiveAfter);
}
