#pragma once

#include <optional>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/base/math.hpp"

namespace eng {

class TypeRegistry;
void registerMotorbikeKit(TypeRegistry& types);

// The riding camera: after every frame's movement it places itself behind the target and
// keeps the target in view. It moves with the target, swings round behind its heading and
// eases into a new view or height (a jump, a landing) rather than jumping there. When it
// starts it takes the player's vehicle from the game, if the game offers one, and while it
// has no target (none yet, or the vehicle was destroyed) it asks the game again each frame.
//
// `viewMode` picks the view: 0 the chase view (distance, height), 1 close behind the rider,
// 2 high above; other values ride in the chase view.
class BikeFollowCamera : public Component {
public:
    enum class View { Chase = 0, Close = 1, Top = 2 };
    static constexpr int kViewCount = 3;

    ObjectRef target;
    int viewMode = static_cast<int>(View::Chase);
    float distance = 6.f;         // metres behind the target, along the ground (chase view)
    float height = 2.5f;          // metres above the target (chase view)
    float closeDistance = 3.2f;   // metres (close view)
    float closeHeight = 1.6f;     // metres (close view)
    float topDistance = 3.f;      // metres (top view)
    float topHeight = 14.f;       // metres (top view)
    float lookHeight = 1.f;       // metres above the target's origin that the camera aims at
    float positionDamping = 6.f;  // per second: how fast the camera closes on its place
    float rotationDamping = 4.f;  // per second: how fast it swings round behind the heading

    void NextView(); // chase, close, top, chase, ...
    void SetViewMode(int mode);

    void start() override;
    void lateUpdate() override;

private:
    friend void registerMotorbikeKit(TypeRegistry& types);
    void askForTarget();
    ObjectRef followed_;             // the target the camera has taken up
    std::optional<float> followYaw_; // degrees, behind which the camera sits
    Vec3 offset_{0.f};               // metres from the target, along the ground
};

} // namespace eng
