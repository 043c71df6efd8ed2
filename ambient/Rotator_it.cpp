/*
 * Takes the local pitch and roll at start, then rebuilds the whole local rotation on each update
 * from those and its own running yaw.
 */
#include "ambient/Rotator_it.hpp"

#include <cmath>

#include "engine/engine.hpp"

void Rotator_it::start() { OriginalRotate = eng::toEulerDegrees(transform().localRotation()); }

void Rotator_it::update() {
    // Wrapping keeps the float small: 359 plus 3 gives 2, and -359 minus 3 gives -2.
    rotateDegree = std::fmod(rotateDegree + RotarSpeed * engine().time().deltaTime(), 360.f); // sign of the dividend
    transform().setLocalRotation(eng::fromEulerDegrees({OriginalRotate.x, rotateDegree, OriginalRotate.z}));
}

void Rotator_it::reflect(eng::TypeRegistry& types) {
    types.add<Rotator_it>("Rotator_it")
        .field("OriginalRotate", &Rotator_it::OriginalRotate)
        .field("rotateDegree", &Rotator_it::rotateDegree)
        .field("RotarSpeed", &Rotator_it::RotarSpeed);
}
