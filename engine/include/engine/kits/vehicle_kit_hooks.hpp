#pragma once

namespace eng {

class GameObject;

// What the vehicle kits ask of the game that uses them. The game installs one with
// `engine.setService<VehicleKitHooks>(...)`; without it the kits do nothing of these.
class VehicleKitHooks {
public:
    virtual ~VehicleKitHooks() = default;
    // The player's vehicle, which the follow cameras target when they start.
    virtual GameObject* playerVehicle() = 0;
    // The rider fell off after a crash at speed.
    virtual void riderCrashed(GameObject& vehicle) = 0;
    // The flight controller's automatic landing.
    virtual void flightLanded(GameObject& vehicle) = 0;
    // The flight control panel the flight controller takes when it is enabled.
    virtual GameObject* flightControlPanel() = 0;
    // Whether the player's riding controls are on screen: the motorbike reads held inputs only then.
    virtual bool ridingControlsShown() { return true; }
};

} // namespace eng
