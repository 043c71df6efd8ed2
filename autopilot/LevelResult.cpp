/*
 * Watches the running level by polling, and logs its start and its outcome once each. frame()
 * notices a new level by the identity of the level manager's object, which makes started() clear
 * the flags and take the starting balance, title and time limit. Later frames look for the
 * complete or fail screen, store the rider's clock and call ended(), whose reported_ flag silences
 * the rest of that level. The mission descriptions are worked out from the components under a
 * level's layout and use none of this state.
 */
#include "autopilot/LevelResult.hpp"

#include <cstdio>

#include "autopilot/Shown.hpp"
#include "autopilot/WorldProbe.hpp"
#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "engine/kits/star_display.hpp"
#include "missions/CheckpointController.hpp"
#include "missions/Continue.hpp"
#include "missions/GangThief.hpp"
#include "missions/ObjectiveHandler.hpp"
#include "missions/WaypointsManager.hpp"
#include "play/CounterUp.hpp"
#include "play/LevelManger.hpp"
#include "play/MoneyCounterAdd.hpp"
#include "play/TimeController.hpp"
#include "play/UIManagerObject.hpp"

namespace skyshift {

namespace {
template <class T> T* findInScene(eng::Engine& engine) {
    for (const auto& root : engine.roots())
        if (T* found = root->getComponentInChildren<T>(true)) return found;
    return nullptr;
}

// Searches depth first and stops at the first match; the root itself counts.
bool hasTagBelow(const eng::GameObject& root, const char* tag) {
    if (root.compareTag(tag)) return true;
    for (const auto& child : root.children())
        if (hasTagBelow(*child, tag)) return true;
    return false;
}
} // namespace

// The first match wins, so the order decides for a layout that holds several of these components:
// one with both waypoints and objectives is a race.
std::string LevelResult::missionKind(const eng::GameObject& layout) {
    if (layout.getComponentInChildren<WaypointsManager>(true)) return "race";
    if (layout.getComponentInChildren<GangThief>(true)) return hasTagBelow(layout, "Proof") ? "investigation" : "chase";
    if (layout.getComponentInChildren<ObjectiveHandler>(true)) return "objectives";
    if (layout.getComponentInChildren<Continue>(true)) return "passenger";
    if (layout.getComponentInChildren<CheckpointController>(true)) return "checkpoints";
    return "ride";
}

std::string LevelResult::missionTold(const eng::GameObject& layout, const eng::GameObject& vehicle, int laps) {
    constexpr float kInTheAir = 5.f; // metres above the start a checkpoint needs a flight
    const std::string kind = missionKind(layout);
    if (kind == "race") return laps > 1 ? "race of " + std::to_string(laps) + " laps" : "race";
    const float ground = vehicle.transform().position().y;
    if (kind == "checkpoints") {
        auto* chain = layout.getComponentInChildren<CheckpointController>(true);
        int high = 0, total = 0;
        for (const auto& checkpoint : chain->CheckpointsList) {
            if (!checkpoint) continue;
            ++total;
            // The comparison adds 1 or 0. With the vehicle at height 2, a checkpoint at 7.5 counts
            // as high and one at 7 does not.
            high += checkpoint->transform().position().y - ground > kInTheAir;
        }
        // Three high out of three gives rings, one out of three gives the mixed wording. The test
        // on total keeps an empty list, where 0 equals 0, from passing as rings.
        if (total > 0 && high == total) return "rings in the air";
        return high > 0 ? "checkpoints and flight" : kind;
    }
    if (kind == "passenger") {
        auto* pickup = layout.getComponentInChildren<Continue>(true);
        eng::GameObject* destination = pickup ? pickup->controller.get() : nullptr;
        WorldProbe probe(vehicle.engine(), vehicle);
        if (destination && probe.waterBetween(pickup->transform().position(), destination->transform().position()))
            return "passenger across water";
    }
    return kind;
}

void LevelResult::frame() {
    LevelManger* manager = LevelManger::instance;
    // started() dereferences selectPlayer, so a level is not taken up until its vehicle is set.
    if (!manager || !manager->selectPlayer) return;
    if (level_.get() != &manager->gameObject()) {
        level_ = &manager->gameObject();
        started();
    }
    if (reported_) return;
    UIManagerObject* screens = UIManagerObject::instance;
    if (!screens) return;
    if (eng::GameObject* complete = shown(screens->levelCompleteMenu)) {
        if (!completeSeen_) {
            // The moment the screen rates the ride: the rider's clock and the balance as they
            // stand before the reward is paid.
            completeSeen_ = true;
            eng::GameObject* vehicle = manager->selectPlayer.get();
            auto* clock = vehicle ? vehicle->getComponent<CounterUp>() : nullptr;
            time_ = clock ? clock->secondsCount : 0.f;
            coinsAtEnd_ = PrefsManager::GetCoinsValue();
        }
        auto* counter = complete->getComponent<MoneyCounterAdd>();
        // The report waits for this button, but time and balance were stored on the first frame
        // the screen was seen, so later changes to either don't reach the log line.
        if (counter && shown(counter->AllButton)) ended(true);
    } else if (shown(screens->levelFailMenu)) {
        eng::GameObject* vehicle = manager->selectPlayer.get();
        auto* clock = vehicle ? vehicle->getComponent<CounterUp>() : nullptr;
        time_ = clock ? clock->secondsCount : 0.f;
        ended(false);
    }
}

void LevelResult::started() {
    LevelManger& manager = *LevelManger::instance;
    completeSeen_ = reported_ = false;
    coinsAtStart_ = PrefsManager::GetCoinsValue();
    const bool career = PrefsManager::GetGameMode() != "free";
    std::string kind = "free ride";
    if (career) {
        // A negative level turns into a huge index here, fails both bounds tests and ends up as
        // "ride" with 0 laps.
        const auto index = static_cast<std::size_t>(manager.currentLevel);
        eng::GameObject* layout = index < manager.Levels.size() ? manager.Levels[index].get() : nullptr;
        const int laps = index < manager.Laps.size() ? manager.Laps[index] : 0;
        kind = layout ? missionTold(*layout, *manager.selectPlayer, laps) : "ride";
    }
    // Stays 0 when no timer is found or its row lies past the table, so the previous level's limit
    // can't linger.
    limit_ = 0.f;
    if (auto* timer = findInScene<TimeController>(engine_)) {
        const auto row = static_cast<std::size_t>(timer->remainder);
        if (row < timer->timeToCompleteLevels.size()) limit_ = static_cast<float>(timer->timeToCompleteLevels[row]);
    }
    title_ = (career ? "level " + std::to_string(PrefsManager::GetCurrentLevel()) + " (" + kind + ")" : kind) +
             " vehicle " + std::to_string(PrefsManager::GetSelectedPlayerValue());
    char line[200];
    // snprintf cuts a title too long for the buffer and still terminates the line.
    std::snprintf(line, sizeof line, "autopilot: %s: started, time limit %.0f s", title_.c_str(), limit_);
    engine_.log().info(line);
}

void LevelResult::ended(bool complete) {
    reported_ = true;
    char line[300];
    if (!complete) {
        std::snprintf(line, sizeof line, "autopilot: %s: failed after %.1f s of %.0f s", title_.c_str(), time_, limit_);
        engine_.log().warning(line);
        return;
    }
    // Stays 0 if any link on the way to the star display is missing; the line is written all the
    // same.
    int stars = 0;
    if (UIManagerObject* screens = UIManagerObject::instance)
        if (eng::GameObject* screen = screens->levelCompleteMenu.get())
            if (auto* counter = screen->getComponent<MoneyCounterAdd>(); counter && counter->startsObj)
                if (auto* display = counter->startsObj->getComponent<eng::StarDisplay>()) stars = display->starCount();
    // A balance of 500 at the start and 560 at the end logs 60 coins. coinsAtEnd_ is already set,
    // because frame() stores it before it can report completion.
    std::snprintf(line, sizeof line, "autopilot: %s: complete after %.1f s of %.0f s, %d stars, %d coins", title_.c_str(),
                  time_, limit_, stars, coinsAtEnd_ - coinsAtStart_);
    engine_.log().info(line);
}

} // namespace skyshift
