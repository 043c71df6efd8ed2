/*
 * Enters the frontend components into the type registry by calling each class's own reflect. A new
 * component needs both its include and its call here, since nothing in this function finds classes
 * by itself.
 */
#include "frontend/register_frontend.hpp"

#include "frontend/AdsTest_VK.hpp"
#include "frontend/DogRotationLevlScript.hpp"
#include "frontend/DogSelectionManager.hpp"
#include "frontend/FilledLoading.hpp"
#include "frontend/GamePlayTest_VK.hpp"
#include "frontend/LevelLockingCheck.hpp"
#include "frontend/LevelRecordCard.hpp"
#include "frontend/LevelSelectionManager.hpp"
#include "frontend/LoadingScript.hpp"
#include "frontend/MainMenuManager.hpp"
#include "frontend/SceneSwitch_VK.hpp"
#include "frontend/SplashManager.hpp"
#include "frontend/filled.hpp"

namespace skyshift {

void registerFrontendComponents(eng::TypeRegistry& types) {
    SplashManager::reflect(types);
    LoadingScript::reflect(types);
    FilledLoading::reflect(types);
    // The shared base LoadingFill has no call: its constructor is protected, so only subclasses
    // such as this one can be registered.
    filled::reflect(types);
    SceneSwitch_VK::reflect(types);
    MainMenuManager::reflect(types);
    DogSelectionManager::reflect(types);
    DogRotationLevlScript::reflect(types);
    LevelLockingCheck::reflect(types);
    LevelRecordCard::reflect(types);
    LevelSelectionManager::reflect(types);
    GamePlayTest_VK::reflect(types);
    AdsTest_VK::reflect(types);
}

} // namespace skyshift
