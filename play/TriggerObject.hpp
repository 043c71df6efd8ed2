#pragma once

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/kits/motorbike/rider_animation.hpp"

namespace eng { class TypeRegistry; }

// The rider's reactions to the level's trigger volumes, recognised by tag, and the vehicle's
// look for riding and flying.
class TriggerObject : public eng::Component {
public:
    static constexpr int kCoinValue = 10;
    static constexpr int kRingValue = 50;
    static constexpr float kLapMarkerSeconds = 3.f;       // game time
    static constexpr float kVehicleRemovalSeconds = 2.f;  // after the last finish crossing
    static constexpr float kRingEffectSeconds = 1.f;
    static constexpr float kCoinSparkleSeconds = 0.3f; // a coin's sparkle emits this long, then fades
    static constexpr float kNitroFlameSeconds = 3.f;   // a nitro pickup's flame burns this long

    eng::ObjectRef coinEffect;     // coin pickup effect
    eng::ObjectRef blueNos;        // blue nitro pickup effect
    eng::ObjectRef flyCoinEffect;  // checkpoint-ring pickup effect
    eng::ObjectRef lapobject;      // lap marker of the finish crossed last
    bool IsOnce = true;            // finish line armed
    int coinsPickedUp = 0;         // coins this vehicle earned on the course (coins and rings)
    eng::ObjectRef arrow;          // pointer arrow, aimed by mission components
    eng::ObjectRef wings;
    eng::ObjectRef PlayerBody;
    eng::ObjectRef shadow;
    eng::ObjectRef flyNitroEffect;
    eng::ComponentRef<eng::RiderAnimation> playerAnimation; // optional
    static constexpr float kJetsOnSeconds = 2.f;   // after take-off, game time
    static constexpr float kJetsOffSeconds = 0.1f; // after landing
    static constexpr float kWingsOffSeconds = 2.f; // the wings fold for this long before they go

    void ChangeToFly();
    void ChangeToGround();
    void OffWings();

    void OffLapObject();
    void OffFlyCoinEffect();
    void OffAllSoubnds();        // removes the whole vehicle
    void OffCoinEffect();
    void StopCoinSparkle();      // the sparkle's last particles fade out
    void StopNitroFlame();
    void OffObjectMotorCycle();

    void onTriggerEnter(eng::GameObject& other) override;
    void fixedUpdate() override; // a fall below the map fails the level as water does
    static void reflect(eng::TypeRegistry& types);

private:
    void crossFinish(eng::GameObject& finish);
    void pickCoin(eng::GameObject& coin);
    void pickBlueNitro(eng::GameObject& pickup);
    void passRing(eng::GameObject& ring);
    void failLevel(const char* reason); // and silences the level
    bool leftTheWorld_ = false;
    void addCoins(int amount);
};
