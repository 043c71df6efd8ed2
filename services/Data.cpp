/*
 * Sends level results to analytics and pays watched videos, through static methods that work with
 * or without a live Data object. Each call looks up its engine afresh in currentEngine; the
 * reports are dropped when there is none, while a reward is still paid.
 */
#include "services/Data.hpp"
#include "core/SaturatingMath.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/analytics/analytics.hpp"
#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"

namespace {

std::string levelText(int level) { return "Level " + std::to_string(level); }

} // namespace

void Data::awake() {
    if (live_ && live_.get() != this) {
        engine().destroy(gameObject()); // the first one lives on; a scene's copy must not pile up
        return;
    }
    live_ = this;
}

void Data::start() {
    // A copy on its way out must not be kept across scene loads.
    if (live_.get() == this) engine().dontDestroyOnLoad(gameObject());
}

void Data::useEngine(eng::Engine* engine) { engine_ = engine; }

eng::Engine* Data::currentEngine() {
    // A live object's engine wins over the one given to useEngine.
    if (Data* data = live_.get()) return &data->engine();
    return engine_;
}

void Data::SendCompleteEvent(int currentLevel, int currentCoin, int currentPlayer) {
    eng::Engine* engine = currentEngine();
    if (!engine) return;
    // The ordered JSON type keeps the parameters in the order they are added.
    nlohmann::ordered_json parameters;
    parameters["LevelNo"] = levelText(currentLevel);
    parameters["Score"] = currentCoin;
    parameters["Bus Index"] = currentPlayer;
    eng::Analytics::of(*engine).customEvent("level_complete_report", std::move(parameters));
}

void Data::SendFailEvent(int currentLevel, int currentCoin, std::string levelFailReason) {
    eng::Engine* engine = currentEngine();
    if (!engine) return;
    nlohmann::ordered_json parameters;
    parameters["LevelNo"] = levelText(currentLevel);
    parameters["Score"] = currentCoin;
    parameters["Reason"] = std::move(levelFailReason);
    eng::Analytics::of(*engine).customEvent("level_fail_report", std::move(parameters));
}

void Data::useRewardRecipient(RewardRecipient recipient) { recipient_ = std::move(recipient); }

void Data::RewardedAdWatched() {
    eng::Engine* engine = currentEngine();
    if (engine) engine->log().info("Reward Received");
    // True means the recipient has paid, so returning here prevents paying twice. No recipient, or
    // one answering false, falls through to the stored balance, where 100 coins become 150.
    if (recipient_ && recipient_()) return;
    PrefsManager::SetCoinsValue(saturatingAdd(PrefsManager::GetCoinsValue(), kVideoReward));
    if (engine) engine->log().info("No main menu is live: " + std::to_string(kVideoReward) + " coins went into the stored balance");
}

void Data::reflect(eng::TypeRegistry& types) {
    types.add<Data>("Data")
        .op("SendCompleteEvent", &Data::SendCompleteEvent)
        .op("SendFailEvent", &Data::SendFailEvent)
        .op("RewardedAdWatched", &Data::RewardedAdWatched);
}
