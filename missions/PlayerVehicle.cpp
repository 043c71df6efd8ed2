/*
 * Finds the player's vehicle through LevelManger on every call and caches nothing, so a changed
 * selection takes effect at once. The other two functions build on that lookup and treat a missing
 * vehicle as no match or a null arrow.
 */
#include "missions/PlayerVehicle.hpp"

#include "play/LevelManger.hpp"
#include "play/TriggerObject.hpp"

eng::GameObject* playerVehicle() {
    return LevelManger::instance ? LevelManger::instance->selectPlayer.get() : nullptr;
}

bool isPlayerVehicle(const eng::GameObject& object) {
    const eng::GameObject* vehicle = playerVehicle();
    return vehicle && (&object == vehicle || object.isDescendantOf(*vehicle));
}

eng::LookAt* pointerArrow(const eng::Component& asker) {
    eng::GameObject* vehicle = playerVehicle();
    if (!vehicle) {
        asker.reportMissing("LevelManger.instance.selectPlayer");
        return nullptr;
    }
    auto* rider = vehicle->getComponent<TriggerObject>();
    if (!rider || !rider->arrow) {
        asker.reportMissing("selectPlayer TriggerObject.arrow");
        return nullptr;
    }
    auto* look = rider->arrow->getComponent<eng::LookAt>();
    // Only logs; the null look is then returned like the earlier failures.
    if (!look) asker.reportMissing("arrow LookAt");
    return look;
}
