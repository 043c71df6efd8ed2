#pragma once

#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"
#include "play/Positions.hpp"

namespace eng { class TypeRegistry; }

// Turns the stored hand-over values into a running level: instantiates the chosen vehicle,
// activates the career layout or the free-ride coins, and places the vehicle. Every other
// level component finds the player's vehicle and the per-level tables here.
class LevelManger : public eng::Component {
public:
    static LevelManger* instance;
    static constexpr int kExecutionOrder = -100; // starts before anything that reads selectPlayer
    static constexpr float kCoinRefreshSeconds = 8.f; // game time
    static constexpr int kLastLayoutIndex = 20;

    std::vector<eng::ObjectRef> Levels;           // layout of level number i + 1, inactive at load
    std::vector<eng::TemplateRef> Players;         // vehicle template per vehicle index
    std::vector<Positions> Playerpositions;        // start point per layout
    eng::ObjectRef selectPlayer;                   // the player's vehicle, set at start-up
    int currentLevel = 0;                          // index of the active layout
    eng::ObjectRef AllCoins;                       // parent of the free-ride coins
    eng::ObjectRef carPositionFreeMode;            // free-ride start point
    eng::ObjectRef Env;                            // environment root
    eng::ComponentRef<eng::Text> CoinInGamePlay;   // HUD coin balance
    eng::ComponentRef<eng::Text> lapsTest;         // HUD laps text, written by the rider
    std::vector<int> Laps;                         // laps to ride per layout, counted down by the rider
    std::vector<int> reward;                       // completion coins per layout
    std::vector<eng::ComponentRef<eng::AudioSource>> AllAudioSource; // silenced by OffAllSound
    float worldFloor = -50.f; // metres, world y: a vehicle below it has left the map and fails as in water

    // The laps of the active layout as the level began (at least 1); Laps counts down as they are ridden.
    int lapCount() const;
    // The lap being ridden, "Laps 2/3", on the HUD's laps text; nothing for a level of one lap.
    void ShowLaps();

    eng::Routine ActiveCoin();
    void OffAllSound();
    void ResetPlayer();
    void RemoveAudioSource();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void reflect(eng::TypeRegistry& types);

private:
    void startFreeRide(eng::GameObject& vehicle);
    void startCareer(eng::GameObject& vehicle);
    eng::GameObject* startPoint(int layout);
    int lapsLeft() const;
    int lapsAtStart_ = 0; // 0 until the career layout is known
};
