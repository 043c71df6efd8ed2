/*
 * Builds the playable level at scene start and then acts as the shared lookup for it through
 * `instance`. Start-up instantiates the chosen vehicle at a provisional start point, publishes it
 * in selectPlayer, then branches on the stored game mode. Free ride shows the coins and keeps
 * refreshing them; career activates one layout, moves the vehicle to it and records the lap total.
 * currentLevel ties the per-layout tables together, so it has to be settled before laps or start
 * points are read.
 */
#include "play/LevelManger.hpp"
#include "engine/run/run_recording.hpp"

#include <algorithm>

#include "core/PrefsManager.hpp"
#include "core/SaturatingMath.hpp"
#include "engine/engine.hpp"
#include "play/TriggerObject.hpp"

LevelManger* LevelManger::instance = nullptr;

namespace {
void placeOn(eng::GameObject& vehicle, const eng::GameObject& point) {
    vehicle.transform().setPosition(point.transform().position());
    vehicle.transform().setRotation(point.transform().rotation());
}
} // namespace

void LevelManger::awake() {
    if (!require(Env, "Env")) return;
    Env->setActive(true);
}

void LevelManger::start() {
    // Published before the checks below, so other components can find this one even when start-up
    // stops early; selectPlayer must still be tested separately.
    instance = this;
    const int vehicle = PrefsManager::GetSelectedPlayerValue();
    if (vehicle < 0 || vehicle >= static_cast<int>(Players.size()) || !Players[vehicle]) {
        reportMissing("Players[" + std::to_string(vehicle) + "]");
        return;
    }
    // currentLevel still holds its initial value here. The point is provisional, since both modes
    // place the vehicle again, but start-up stops in either mode when it is missing.
    eng::GameObject* point = startPoint(currentLevel);
    if (!point) return;
    eng::GameObject& spawned =
        engine().instantiate(*Players[vehicle], point->transform().position(), point->transform().rotation());
    selectPlayer = &spawned;
    // A run that rides a level is kept as a replay, whether or not the level ends.
    if (auto* recorder = engine().service<eng::RunRecorder>()) recorder->keep();

    if (PrefsManager::GetGameMode() == "free") {
        startFreeRide(spawned);
        log().info("free ride with vehicle " + std::to_string(vehicle));
    } else {
        startCareer(spawned);
        log().info("career level " + std::to_string(PrefsManager::GetCurrentLevel()) + " on layout " +
                   std::to_string(currentLevel) + " with vehicle " + std::to_string(vehicle));
    }
}

void LevelManger::startFreeRide(eng::GameObject& vehicle) {
    if (!require(AllCoins, "AllCoins")) return;
    AllCoins->setActive(true);
    // The coins are already visible at this point. Without a free-ride point the vehicle stays
    // where it was spawned and the refresh routine is not started.
    if (!require(carPositionFreeMode, "carPositionFreeMode")) return;
    placeOn(vehicle, *carPositionFreeMode);
    startRoutine(ActiveCoin());
    auto* rider = vehicle.getComponent<TriggerObject>();
    if (!rider || !rider->arrow) {
        log().error("LevelManger: the vehicle " + vehicle.path() + " has no TriggerObject.arrow to hide");
        return;
    }
    rider->arrow->setActive(false);
}

void LevelManger::startCareer(eng::GameObject& vehicle) {
    if (!require(AllCoins, "AllCoins")) return;
    AllCoins->setActive(false);
    // Level numbers start at 1 and layouts at 0: level 1 gives layout 0, level 21 gives 20, and
    // level 22 gives 21, which falls back to layout 0. A stored level of 0 gives -1 and is
    // rejected by the range check below.
    int layout = saturatingAdd(PrefsManager::GetCurrentLevel(), -1);
    if (layout > kLastLayoutIndex) layout = 0;
    // Written before the range check, so after a failure it can hold an index outside the tables;
    // readers have to check it themselves, as lapsLeft does.
    currentLevel = layout;
    if (layout < 0 || layout >= static_cast<int>(Levels.size()) || !Levels[layout]) {
        reportMissing("Levels[" + std::to_string(layout) + "]");
        return;
    }
    Levels[layout]->setActive(true);
    if (eng::GameObject* point = startPoint(layout)) placeOn(vehicle, *point);
    // Taken before any lap is ridden, because Laps itself counts down. ShowLaps needs this total,
    // so it comes second.
    lapsAtStart_ = std::max(1, lapsLeft());
    ShowLaps();
}

// A layout without an entry in Laps counts as a single lap.
int LevelManger::lapsLeft() const {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(Laps.size())) return 1;
    return Laps[static_cast<std::size_t>(currentLevel)];
}

int LevelManger::lapCount() const { return lapsAtStart_ > 0 ? lapsAtStart_ : std::max(1, lapsLeft()); }

void LevelManger::ShowLaps() {
    const int laps = lapCount();
    if (laps < 2) return;
    if (!require(lapsTest, "lapsTest")) return;
    // With 3 laps in total, 3 left shows 1/3 and 1 left shows 3/3. Once 0 are left the sum gives
    // 4, which the clamp holds at 3.
    const int lap = std::clamp(laps - lapsLeft() + 1, 1, laps);
    lapsTest->text = "Laps " + std::to_string(lap) + "/" + std::to_string(laps);
}

eng::GameObject* LevelManger::startPoint(int layout) {
    if (layout < 0 || layout >= static_cast<int>(Playerpositions.size()) || !Playerpositions[layout].playerposition) {
        reportMissing("Playerpositions[" + std::to_string(layout) + "].playerposition");
        return nullptr;
    }
    return Playerpositions[layout].playerposition.get();
}

void LevelManger::update() {
    if (!require(CoinInGamePlay, "CoinInGamePlay")) return;
    CoinInGamePlay->text = std::to_string(PrefsManager::GetCoinsValue());
}

// One pass waits, switches every direct child of AllCoins back on and starts the next pass as a
// new routine. A missing AllCoins is reported but does not end the cycle.
eng::Routine LevelManger::ActiveCoin() {
    co_await eng::WaitForSeconds{kCoinRefreshSeconds};
    if (AllCoins) {
        for (const auto& coin : AllCoins->children()) coin->setActive(true);
    } else {
        reportMissing("AllCoins");
    }
    startRoutine(ActiveCoin());
}

// Mutes by volume, so the sources keep playing silently. Their earlier volumes are not stored; the
// list is rebuilt on each call.
void LevelManger::OffAllSound() {
    if (!require(selectPlayer, "selectPlayer")) return;
    AllAudioSource.clear();
    for (eng::AudioSource* source : selectPlayer->getComponentsInChildren<eng::AudioSource>()) {
        AllAudioSource.emplace_back(source);
        source->volume = 0.f;
    }
}

void LevelManger::ResetPlayer() {
    if (!require(selectPlayer, "selectPlayer")) return;
    eng::Transform& t = selectPlayer->transform();
    // Lifts the vehicle 5 units and keeps only its heading, so one lying on its side comes back
    // upright and facing the same way.
    t.setPosition(t.position() + eng::Vec3{0.f, 5.f, 0.f});
    t.setEulerAngles({0.f, t.eulerAngles().y, 0.f});
}

void LevelManger::RemoveAudioSource() {
    auto* source = gameObject().getComponent<eng::AudioSource>();
    if (!source) {
        reportMissing("AudioSource");
        return;
    }
    source->setEnabled(false);
}

void LevelManger::onDestroy() {
    // Clears the pointer only if it is still this object's, so a successor that has already
    // started keeps its own.
    if (instance == this) instance = nullptr;
}

void LevelManger::reflect(eng::TypeRegistry& types) {
    types.add<LevelManger>("LevelManger")
        .order(kExecutionOrder)
        .field("Levels", &LevelManger::Levels)
        .field("Players", &LevelManger::Players)
        .field("Playerpositions", &LevelManger::Playerpositions)
        .field("selectPlayer", &LevelManger::selectPlayer)
        .field("currentLevel", &LevelManger::currentLevel)
        .field("AllCoins", &LevelManger::AllCoins)
        .field("carPositionFreeMode", &LevelManger::carPositionFreeMode)
        .field("Env", &LevelManger::Env)
        .field("CoinInGamePlay", &LevelManger::CoinInGamePlay)
        .field("lapsTest", &LevelManger::lapsTest)
        .field("Laps", &LevelManger::Laps)
        .field("reward", &LevelManger::reward)
        .field("AllAudioSource", &LevelManger::AllAudioSource)
        .field("worldFloor", &LevelManger::worldFloor)
        .op("ShowLaps", &LevelManger::ShowLaps)
        .op("ActiveCoin", &LevelManger::ActiveCoin)
        .op("OffAllSound", &LevelManger::OffAllSound)
        .op("ResetPlayer", &LevelManger::ResetPlayer)
        .op("RemoveAudioSource", &LevelManger::RemoveAudioSource);
}
