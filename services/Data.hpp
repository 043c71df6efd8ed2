#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.hpp"

namespace eng {
class Engine;
class TypeRegistry;
} // namespace eng

// The level report hooks and the rewarded-video hand-over; survives scene loads.
// The class-level operations reach the analytics of the engine that runs the live Data
// object, else of the engine given to useEngine(); with neither they do nothing.
class Data : public eng::Component {
public:
    void awake() override;
    void start() override;

    // "level_complete_report": LevelNo ("Level N"), Score (coins), Bus Index (vehicle).
    static void SendCompleteEvent(int currentLevel, int currentCoin, int currentPlayer);
    // "level_fail_report": LevelNo ("Level N"), Score (coins), Reason.
    static void SendFailEvent(int currentLevel, int currentCoin, std::string levelFailReason);
    // Called when the player has watched a rewarded video to the end: the live main menu pays
    // it; with no menu live the same amount goes into the stored balance, so no watched video
    // goes unpaid.
    static void RewardedAdWatched();
    static constexpr int kVideoReward = 50; // coins, the main menu's amount

    // Pays a watched video through the live main menu; answers false when there is none.
    using RewardRecipient = std::function<bool()>;
    static void useRewardRecipient(RewardRecipient recipient);

    // The engine used while no Data object is live; set by the app at start-up. nullptr clears it.
    static void useEngine(eng::Engine* engine);

    static void reflect(eng::TypeRegistry& types);

private:
    static eng::Engine* currentEngine();

    static inline eng::ComponentRef<Data> live_;
    static inline eng::Engine* engine_ = nullptr;
    static inline RewardRecipient recipient_;
};
