#pragma once

#include <optional>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

class TypeRegistry;
void registerFlightKit(TypeRegistry& types);

// Chases the target from behind and above, easing its orbit round the target and its height
// towards the target's, and keeps it in view. When it starts it takes the player's vehicle
// from the game, if the game offers one.
class FlightFollowCamera : public Component {
public:
    ObjectRef target;
    float distance = 10.f;        // metres behind the target, along the ground
    float height = 4.f;           // metres above the target
    float lookHeight = 1.f;       // metres above the target's origin that the camera aims at
    float positionDamping = 4.f;  // per second: how fast the height follows
    float rotationDamping = 3.f;  // per second: how fast the orbit swings behind the target

    void setTarget(GameObject* object);

    void start() override;
    void lateUpdate() override;

private:
    friend void registerFlightKit(TypeRegistry& types);
    std::optional<float> orbitYaw_; // degrees; taken from the camera's placement at first sight
};

} // namespace eng
