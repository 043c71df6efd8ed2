/*
 * Logs a line for each trigger entry and collision it is told of; only the collision line names
 * the other object.
 */
#include "ambient/CollectionCheck.hpp"

#include "engine/engine.hpp"

void CollectionCheck::onTriggerEnter(eng::GameObject&) { log().info("Trigger Other Object"); }

void CollectionCheck::onCollisionEnter(eng::GameObject& other) {
    log().info("Collision Other Object " + other.name() + " (collision)");
}

void CollectionCheck::reflect(eng::TypeRegistry& types) { types.add<CollectionCheck>("CollectionCheck"); }
