#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// The level-complete screen: records the completion (report, unlock, sound) each time it
// shows, and offers the next level or a replay, both through the loading screen.
class LevelCompleteScript : public eng::Component {
public:
    static constexpr int kLastLevelWithNext = 9; // from level 10 on there is no next level
    static constexpr const char* kGameplayScene = "For AI Testing";

    // Set by a replay from this screen; read by the reloaded scene's level start-up.
    static bool oneTimeInstantiate;

    eng::ObjectRef LOADING;    // carries the scene loader in itself or a child
    eng::ObjectRef nextbutton;

    void NextButtonEvent();
    void ReplayButtonEvent();

    void onEnable() override;
    void start() override;
    static void reflect(eng::TypeRegistry& types);

private:
    void load();
    void playClick();
};
