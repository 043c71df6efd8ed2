/*
 * Keeps its own copy of the angles, taken at start, and writes all three back on each update.
 */
#include "ambient/Rotate.hpp"

#include "engine/engine.hpp"

void Rotate::start() { angle = transform().eulerAngles(); }

void Rotate::update() {
    angle.y += kDegreesPerSecond * engine().time().deltaTime();
    transform().setEulerAngles(angle);
}

void Rotate::reflect(eng::TypeRegistry& types) { types.add<Rotate>("Rotate").field("angle", &Rotate::angle); }
