/*
 * Opens the level button at start when the stored level allows it, and otherwise leaves the button
 * as the scene laid it out.
 */
#include "frontend/LevelLockingCheck.hpp"

#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"

void LevelLockingCheck::start() {
    // Inclusive: with 3 stored, buttons 1 to 3 unlock and button 4 returns here.
    if (PrefsManager::GetLevelLocking() < ID) return;
    if (eng::GameObject* lock = gameObject().child(1)) lock->setActive(false);
    else reportMissing("lock icon (child 1)");
    auto* button = gameObject().getComponent<eng::Button>();
    if (!button) return reportMissing("Button");
    button->interactable = true;
    button->setEnabled(true);
}

void LevelLockingCheck::reflect(eng::TypeRegistry& types) {
    types.add<LevelLockingCheck>("LevelLockingCheck").field("ID", &LevelLockingCheck::ID);
}
