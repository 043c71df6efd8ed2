/*
 * Gives its own navigation agent one destination at start; the position is read once, so the agent
 * does not follow a thief that moves on.
 */
#include "missions/TestingScript.hpp"

#include "engine/engine.hpp"
#include "missions/ChaseTags.hpp"

void TestingScript::start() {
    enemy = chase::findTagged(*this, chase::kThief);
    if (!enemy) return;
    if (auto* agent = chase::agentOf(*this, gameObject())) agent->setDestination(enemy->transform().position());
}

void TestingScript::reflect(eng::TypeRegistry& types) {
    types.add<TestingScript>("TestingScript").field("enemy", &TestingScript::enemy);
}
