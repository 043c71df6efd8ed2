/*
 * Builds the HUD's mission text anew each frame from the live state of the mission components.
 * lateUpdate calls describe, which collects the scene's chains, pickups and thief on its first
 * call and then appends one part per mission kind that applies. Race places and objectives come
 * from the static instances of RankManager and ObjectiveHandler instead. Without a player vehicle
 * the text is empty, since the distances are measured from it.
 */
#include "missions/MissionProgress.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/scene/type_registry.hpp"
#include "missions/ChaseTags.hpp"
#include "missions/CheckpointController.hpp"
#include "missions/Continue.hpp"
#include "missions/ObjectiveHandler.hpp"
#include "missions/PlayerVehicle.hpp"
#include "missions/RankManager.hpp"

namespace {

constexpr const char* kSeparator = "\n"; // a line per part
constexpr const char* kDot = " \u00b7 ";     // within one: a middle dot

// Straight-line distance between the two positions, height included, rounded to the nearest metre:
// 12.6 gives "13 m".
std::string metresTo(const eng::GameObject& from, const eng::GameObject& to) {
    const float metres = glm::length(to.transform().position() - from.transform().position());
    return std::to_string(static_cast<long long>(std::lround(metres))) + " m";
}

// Puts the separator only between parts, so a mission kind that doesn't apply leaves no blank
// line.
void append(std::string& line, const std::string& part) {
    if (!line.empty()) line += kSeparator;
    line += part;
}

} // namespace

void MissionProgress::lookUp() {
    lookedUp_ = true;
    engine().forEachObject([&](eng::GameObject& object) {
        // Activity is tested only at this one lookup. A pickup hidden later stays in the list,
        // which is how describe can still follow its passenger to the drop-off.
        if (!object.activeInHierarchy()) return; // another layout
        if (auto* chain = object.getComponent<CheckpointController>()) chains_.emplace_back(chain);
        if (auto* pickup = object.getComponent<Continue>()) pickups_.emplace_back(pickup);
    });
    thief_ = engine().findWithTag(chase::kThief);
}

std::string MissionProgress::describe() {
    if (!lookedUp_) lookUp();
    const eng::GameObject* vehicle = playerVehicle();
    if (!vehicle) return {};
    std::string line;

    // placeOf returns 0 until the vehicle has reported to the race, and the place is then left
    // out.
    if (const RankManager* ranks = RankManager::instance; ranks && ranks->isActiveAndEnabled())
        if (const int place = ranks->placeOf(vehicle->name()); place > 0)
            append(line, "Place " + std::to_string(place) + "/" + std::to_string(ranks->players.size()));

    for (const auto& ref : chains_) {
        const CheckpointController* chain = ref.get();
        if (!chain || !chain->isActiveAndEnabled() || chain->CheckpointsList.empty()) continue;
        const int all = static_cast<int>(chain->CheckpointsList.size());
        // Capped, so an id beyond the list still reads as complete: id 6 with 5 checkpoints gives
        // "5/5".
        const int passed = std::min(chain->CheckpointId, all);
        std::string part = "Checkpoints " + std::to_string(passed) + "/" + std::to_string(all);
        // While checkpoints remain, the distance is to the current one; after the last it is to
        // the finish, if that is active.
        if (passed < all && chain->CurrentCheckpoint) part += kDot + metresTo(*vehicle, chain->CurrentCheckpoint->gameObject());
        else if (passed == all && chain->FinalPoint && chain->FinalPoint->activeInHierarchy())
            part += kDot + std::string("finish ") + metresTo(*vehicle, *chain->FinalPoint);
        append(line, part);
        // Only the first usable chain is reported.
        break;
    }

    for (const auto& ref : pickups_) {
        const Continue* pickup = ref.get();
        if (!pickup) continue;
        // An active pickup means the passenger still waits. If it is hidden but its controller is
        // active, the ride is under way; with neither, the next pickup in the list is tried.
        if (pickup->gameObject().activeInHierarchy()) {
            // The explicit std::string is needed, because two plain character pointers can't be
            // joined with +.
            append(line, "Passenger waiting" + std::string(kDot) + metresTo(*vehicle, pickup->gameObject()));
            break;
        }
        if (pickup->controller && pickup->controller->activeInHierarchy()) {
            append(line, "Passenger on board" + std::string(kDot) + "drop-off " + metresTo(*vehicle, *pickup->controller));
            break;
        }
    }

    if (const ObjectiveHandler* objectives = ObjectiveHandler::instance; objectives && objectives->Started) {
        const int level = objectives->currentLevel;
        if (level >= 0 && level < static_cast<int>(objectives->AllObjectives.size())) {
            const auto& all = objectives->AllObjectives[static_cast<std::size_t>(level)].All;
            const int total = static_cast<int>(all.size());
            // Serves both as the count shown and as the index of the current objective: with
            // Progress 2 of 3 the text reads "2/3" and all[2] is examined. At 3 of 3 the block
            // below is skipped, as there is no all[3].
            const int done = std::min(objectives->Progress, total);
            std::string part = "Objectives " + std::to_string(done) + "/" + std::to_string(total);
            if (done < total) {
                const Objective& current = all[static_cast<std::size_t>(done)];
                if (current.type == ObjectiveTypes::Kill && objectives->Enemies > 0)
                    part += kDot + std::string("targets left ") + std::to_string(objectives->Enemies);
                const eng::GameObject* nearest = nullptr;
                float best = 0.f;
                for (const AssociatedObject& associated : current.AsociatedObjects) {
                    const eng::GameObject* object = associated.AObject.get();
                    // Objects already hidden or gone don't count as targets for the distance.
                    if (!object || !object->activeInHierarchy()) continue;
                    const float metres = glm::length(object->transform().position() - vehicle->transform().position());
                    // A null nearest marks the first candidate, so the initial best of 0 is never
                    // compared against.
                    if (!nearest || metres < best) nearest = object, best = metres;
                }
                if (nearest) part += kDot + metresTo(*vehicle, *nearest);
            }
            append(line, part);
        }
    }

    if (thief_ && thief_->activeInHierarchy()) append(line, "Thief " + metresTo(*vehicle, *thief_));
    return line;
}

void MissionProgress::lateUpdate() {
    if (!progressText) return;
    std::string line = describe();
    if (line != progressText->text) progressText->text = std::move(line);
}

void MissionProgress::reflect(eng::TypeRegistry& types) {
    types.add<MissionProgress>("MissionProgress").field("progressText", &MissionProgress::progressText);
}
