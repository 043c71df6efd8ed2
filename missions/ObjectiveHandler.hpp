#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"
#include "missions/Objectives.hpp"

namespace eng { class TypeRegistry; }

// Works through the stored level's objectives: shows each objective's objects, fades the screen
// between objectives while it swaps them, and completes the level after the last.
class ObjectiveHandler : public eng::Component {
public:
    static ObjectiveHandler* instance;
    static bool Rot; // the last objective was reported done; the orbit camera spins
    static constexpr int kLastListIndex = 20;         // stored levels above 21 use the first list
    static constexpr float kFadePeak = 0.4f;          // alpha at which the objectives swap
    static constexpr float kCompleteDelaySeconds = 5.f; // game time

    std::vector<Level> AllObjectives; // per level number - 1
    eng::ComponentRef<eng::Image> toFade;
    int currentLevel = 0;
    bool Started = false;
    int Progress = 0;
    int Enemies = 0;
    eng::ComponentRef<eng::Text> lastcheckpointtext; // its parent is the hint panel
    bool fading = false;
    bool fadeIn = false;
    bool fadeOut = false;

    void InitObjeiveMech();
    void Progressed();
    void EnemyKilled();
    void checklastobjective(const std::string& text);
    void settextontext(const std::string& settext);
    void on_highlightedtext();
    void off_highlightedtext();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    static void reflect(eng::TypeRegistry& types);

private:
    const std::vector<Objective>* objectives(); // of currentLevel; logs a missing entry
    void moveOn();                              // after Progress advanced: fade or complete
    void startFade();
    void swap();
    void showHint(const std::string& text, float onAfter, float offAfter);
};
