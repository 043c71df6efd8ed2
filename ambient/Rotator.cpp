/*
 * Reads the yaw back from the transform on each update, so a turn made elsewhere carries over into
 * the next step.
 */
#include "ambient/Rotator.hpp"

#include "engine/engine.hpp"

void Rotator::update() {
    time += engine().time().deltaTime();
    const float step = curve.evaluate(time) * speed;
    const float yaw = transform().eulerAngles().y;
    transform().setEulerAngles({0.f, yaw + step, 0.f});
}

void Rotator::reflect(eng::TypeRegistry& types) {
    types.add<Rotator>("Rotator").field("curve", &Rotator::curve).field("speed", &Rotator::speed).field("time", &Rotator::time);
}
