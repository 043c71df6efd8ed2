/*
 * Plays the reward sequence whenever the component is enabled. The stars are worked out at once
 * and revealed after a short delay; later a routine counts the reward up, shows the buttons and
 * adds the reward to the stored balance. The rating combines the vehicle's clock, a limit from the
 * checkpoint chain or the countdown, and the place in a race if there is one. addCointList carries
 * the amount from onEnable to AddCoins, which empties it at the end.
 */
#include "play/MoneyCounterAdd.hpp"
#include "core/SaturatingMath.hpp"

#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "engine/kits/star_display.hpp"
#include "play/CheckpointChain.hpp"
#include "play/CounterUp.hpp"
#include "play/LevelManger.hpp"
#include "play/LevelRating.hpp"
#include "play/RaceStanding.hpp"
#include "play/TimeController.hpp"

namespace {
// The countdown time of the running level, from the scene's TimeController (the HUD that
// carries it is hidden by now).
std::optional<float> countdownLimit(const eng::Engine& engine) {
    std::optional<float> limit;
    engine.forEachObject([&](eng::GameObject& object) {
        // The walk over the objects goes on after a match, so this keeps the first usable limit. A
        // timer whose remainder lies outside its table is passed over.
        if (limit) return;
        if (auto* timer = object.getComponent<TimeController>()) {
            const auto& table = timer->timeToCompleteLevels;
            if (timer->remainder >= 0 && timer->remainder < static_cast<int>(table.size()))
                limit = static_cast<float>(table[static_cast<std::size_t>(timer->remainder)]);
        }
    });
    return limit;
}

// Read once for the amount on display and again for the payout, so currentLevel and the reward
// table must not change in between. A missing manager or entry is reported and counts as 0.
int levelReward(const eng::Component& asker) {
    LevelManger* level = LevelManger::instance;
    if (!level) {
        asker.reportMissing("LevelManger.instance");
        return 0;
    }
    const int index = level->currentLevel;
    if (index < 0 || index >= static_cast<int>(level->reward.size())) {
        level->reportMissing("reward[" + std::to_string(index) + "]");
        return 0;
    }
    return level->reward[static_cast<std::size_t>(index)];
}
} // namespace

void MoneyCounterAdd::onEnable() {
    // The star count is set before StartOn reveals the display. The amount may be queued last
    // because ScoreCounter reads the list only after its delay.
    StarCounter();
    invoke("StartOn", kStarsAfterSeconds);
    invoke("ScoreCounter", kCountUpAfterSeconds);
    addCointList.push_back(levelReward(*this));
}

float MoneyCounterAdd::ratingLimit() const {
    std::optional<int> checkpoints;
    if (const auto* chain = engine().service<CheckpointChain>()) checkpoints = chain->activeChainLength(engine());
    // The countdown is looked up only when there is no chain, which spares a walk over all
    // objects.
    return rating::limitFor(checkpoints, checkpoints ? std::nullopt : countdownLimit(engine()));
}

// 0 means the ride could not be rated, since a rated ride gets at least 1. With 4 checkpoints the
// limit is 60 s, so 70 s earns 2 stars (below 84 s), and third place lowers that to 1.
int MoneyCounterAdd::rideStars() const {
    eng::GameObject* vehicle = LevelManger::instance ? LevelManger::instance->selectPlayer.get() : nullptr;
    if (!vehicle) {
        reportMissing("LevelManger.instance.selectPlayer");
        return 0;
    }
    auto* clock = vehicle->getComponent<CounterUp>();
    if (!clock) {
        reportMissing("selectPlayer CounterUp");
        return 0;
    }
    const int stars = rating::stars(clock->secondsCount, ratingLimit());
    const auto* race = engine().service<RaceStanding>();
    const std::optional<int> place = race ? race->playerPlace(engine()) : std::nullopt;
    // Without a race service, or outside a race, the time alone decides.
    if (!place) return stars;
    const int allowed = rating::starsForPlace(stars, *place);
    log().info("race place " + std::to_string(*place) + ": " + std::to_string(stars) + " stars by time, " +
               std::to_string(allowed) + " by place");
    return allowed;
}

void MoneyCounterAdd::StarCounter() {
    const int stars = rideStars();
    // An unrated ride leaves the display's star count as it was; StartOn still shows the display.
    if (stars == 0) return;
    log().info("level rated " + std::to_string(stars) + " stars");
    if (!require(startsObj, "startsObj")) return;
    auto* display = startsObj->getComponent<eng::StarDisplay>();
    if (!display) return reportMissing("startsObj StarDisplay");
    display->setStarCount(stars);
}

void MoneyCounterAdd::StartOn() {
    if (require(startsObj, "startsObj")) startsObj->setActive(true);
}

void MoneyCounterAdd::ScoreCounter() { startRoutine(AddCoins()); }

void MoneyCounterAdd::show(int amount) {
    if (rewradMoneyText.empty() || !rewradMoneyText[0]) return reportMissing("rewradMoneyText[0]");
    rewradMoneyText[0]->text = std::to_string(amount);
}

eng::Routine MoneyCounterAdd::AddCoins() {
    for (std::size_t i = 0; i < addCointList.size(); ++i) {
        // At the default 20 steps and 0.05 s, each amount takes about a second of game time.
        const std::vector<int> shown = rating::countUp(addCointList[i], numOfiteration);
        tempMoney = 0;
        if (coinsSource) coinsSource->play();
        else reportMissing("coinsSource");
        // Stops one short of the end: the final amount is shown after the loop with no wait behind
        // it, so the sound stops as the full sum appears.
        for (std::size_t step = 0; step + 1 < shown.size(); ++step) {
            tempMoney = shown[step];
            show(tempMoney);
            co_await eng::WaitForSeconds{rate};
        }
        tempMoney = shown.back();
        show(tempMoney);
        if (coinsSource) coinsSource->stop();
    }
    if (require(AllButton, "AllButton")) AllButton->setActive(true);
    // Runs in the same stretch as showing the buttons, with no wait between them. The saturating
    // sum keeps a very large balance from overflowing.
    PrefsManager::SetCoinsValue(saturatingAdd(PrefsManager::GetCoinsValue(), levelReward(*this)));
    // Emptied so that enabling the screen again does not count old amounts a second time.
    addCointList.clear();
}

void MoneyCounterAdd::reflect(eng::TypeRegistry& types) {
    types.add<MoneyCounterAdd>("MoneyCounterAdd")
        .field("numOfiteration", &MoneyCounterAdd::numOfiteration)
        .field("rate", &MoneyCounterAdd::rate)
        .field("coinsSource", &MoneyCounterAdd::coinsSource)
        .field("rewradMoneyText", &MoneyCounterAdd::rewradMoneyText)
        .field("addCointList", &MoneyCounterAdd::addCointList)
        .field("tempMoney", &MoneyCounterAdd::tempMoney)
        .field("startsObj", &MoneyCounterAdd::startsObj)
        .field("AllButton", &MoneyCounterAdd::AllButton)
        .op("StarCounter", &MoneyCounterAdd::StarCounter)
        .op("StartOn", &MoneyCounterAdd::StartOn)
        .op("ScoreCounter", &MoneyCounterAdd::ScoreCounter)
        .op("AddCoins", &MoneyCounterAdd::AddCoins);
}
