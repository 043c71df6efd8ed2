#pragma once

#include "engine/kits/vehicle_kit_hooks.hpp"

// Answers the vehicle kits with the game's live level: the player's vehicle, the level-failed
// screen after a crash, the landing and the flight control panel.
class VehicleKitBridge : public eng::VehicleKitHooks {
public:
    static constexpr float kCrashFailSeconds = 2.f;

    eng::GameObject* playerVehicle() override;
    void riderCrashed(eng::GameObject& vehicle) override;
    void flightLanded(eng::GameObject& vehicle) override;
    eng::GameObject* flightControlPanel() override;
    bool ridingControlsShown() override;
};
