/*
 * Moves the object along z on each update, scaled by frame time so frame rate does not change its
 * speed.
 */
#include "ambient/ObjectMove.hpp"

#include "engine/engine.hpp"

void ObjectMove::update() { transform().translate({0.f, 0.f, timeToReachTarget * engine().time().deltaTime()}); }

void ObjectMove::reflect(eng::TypeRegistry& types) {
    types.add<ObjectMove>("ObjectMove").field("timeToReachTarget", &ObjectMove::timeToReachTarget);
}
