/*
 * Runs when the level-complete object is enabled: it gathers the ride's time and coins from the
 * selected vehicle and the stars from a component on its own object. The figures go out as one
 * result line first, so a level beyond the recorded range is reported as well. Only then are they
 * checked against the stored records and the outcome shown.
 */
#include "play/RideRecord.hpp"

#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "play/CounterUp.hpp"
#include "play/GhostRider.hpp"
#include "play/LevelManger.hpp"
#include "core/LevelRecords.hpp"
#include "play/MoneyCounterAdd.hpp"
#include "play/RunReport.hpp"
#include "play/TriggerObject.hpp"

void RideRecord::onEnable() {
    eng::GameObject* vehicle = LevelManger::instance ? LevelManger::instance->selectPlayer.get() : nullptr;
    if (!vehicle) return reportMissing("LevelManger.instance.selectPlayer");
    auto* clock = vehicle->getComponent<CounterUp>();
    if (!clock) return reportMissing("selectPlayer CounterUp");
    auto* rating = gameObject().getComponent<MoneyCounterAdd>();
    if (!rating) return reportMissing("MoneyCounterAdd");

    records::Ride ride;
    ride.seconds = clock->secondsCount;
    ride.stars = rating->rideStars();
    // Optional, unlike the clock and the rating: without it the coins stay as Ride initialises
    // them.
    if (auto* rider = vehicle->getComponent<TriggerObject>()) ride.coins = rider->coinsPickedUp;
    const int level = PrefsManager::GetCurrentLevel();
    reportLevelEnd(engine(), "level " + std::to_string(level) + " complete " + rideFigures(engine()) + ", " +
                                 std::to_string(ride.stars) + " stars");
    if (level > PrefsManager::kRecordLevels) {
        if (recordText) recordText->text.clear();
        return;
    }
    const records::Outcome outcome = records::keep(level, ride);
    // Needs the outcome of keep(), because the ghost is told whether this time is a new best.
    if (GhostRider::instance) GhostRider::instance->KeepRide(level, ride.seconds, outcome.newBestTime);
    const std::string line = records::completeLine(outcome);
    log().info("level " + std::to_string(level) + " record: " + line);
    if (require(recordText, "recordText")) recordText->text = line;
}

void RideRecord::reflect(eng::TypeRegistry& types) {
    types.add<RideRecord>("RideRecord").field("recordText", &RideRecord::recordText);
}
