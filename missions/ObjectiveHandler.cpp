/*
 * Steps through one level's objectives and requests level completion after the last.
 * InitObjeiveMech() opens the first; Progressed(), or EnemyKilled() for kill objectives, advances
 * Progress and starts a fade. update() drives the fade and calls swap() at its peak, so objects
 * change while the fade image covers the screen. Progress is the index of the current objective,
 * and reaching the list size means the end.
 */
#include "missions/ObjectiveHandler.hpp"
#include "core/SaturatingMath.hpp"

#include <algorithm>

#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "play/UIManagerObject.hpp"

ObjectiveHandler* ObjectiveHandler::instance = nullptr;
bool ObjectiveHandler::Rot = false;

namespace {
void activateAll(const Objective& objective) {
    for (const auto& associated : objective.AsociatedObjects)
        if (associated.AObject) associated.AObject->setActive(true);
}
// One kill per listed entry: three entries need three EnemyKilled() calls.
int killsNeeded(const Objective& objective) { return static_cast<int>(objective.AsociatedObjects.size()); }
} // namespace

// Static fields outlive a scene, so a waking handler sets both anew.
void ObjectiveHandler::awake() {
    instance = this;
    Rot = false;
}

void ObjectiveHandler::start() {
    Started = false;
    // Stored levels count from 1 and lists from 0: level 21 gives index 20, while level 22 gives
    // 21 and falls back to 0. A stored 0 gives -1, which objectives() rejects.
    currentLevel = saturatingAdd(PrefsManager::GetCurrentLevel(), -1);
    if (currentLevel > kLastListIndex) currentLevel = 0;
}

void ObjectiveHandler::onDestroy() {
    // A handler that has been replaced must not clear its successor's pointer.
    if (instance == this) instance = nullptr;
}

// Returns null after a report when the level has no list or an empty one, so a non-null result has
// at least one objective and front() is valid. The pointer refers into AllObjectives and must not
// be kept across changes to it.
const std::vector<Objective>* ObjectiveHandler::objectives() {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(AllObjectives.size())) {
        reportMissing("AllObjectives[" + std::to_string(currentLevel) + "]");
        return nullptr;
    }
    const auto& all = AllObjectives[static_cast<std::size_t>(currentLevel)].All;
    if (all.empty()) {
        reportMissing("AllObjectives[" + std::to_string(currentLevel) + "].All");
        return nullptr;
    }
    return &all;
}

void ObjectiveHandler::InitObjeiveMech() {
    // update() does nothing until this is set, and start() clears it, so this method has to run
    // after start().
    Started = true;
    Progress = 0;
    const auto* list = objectives();
    if (!list) return;
    const Objective& first = list->front();
    if (first.type == ObjectiveTypes::Kill) Enemies = killsNeeded(first);
    activateAll(first);
}

// Advances whatever the current objective's type is. With three objectives, the first two calls
// start a fade and the third completes the level without one, leaving the last objects as they
// are.
void ObjectiveHandler::Progressed() {
    ++Progress;
    const auto* list = objectives();
    if (!list) return;
    if (Progress < static_cast<int>(list->size())) return startFade();
    log().error("Level Complete");
    Rot = true;
    if (!UIManagerObject::instance) return reportMissing("UIManagerObject.instance");
    UIManagerObject::instance->ShowLevelCompleteAfter(kCompleteDelaySeconds);
}

// Kills count only while the current objective is a kill objective; after the last one the range
// check drops them.
void ObjectiveHandler::EnemyKilled() {
    const auto* list = objectives();
    if (!list || Progress < 0 || Progress >= static_cast<int>(list->size())) return;
    if ((*list)[static_cast<std::size_t>(Progress)].type != ObjectiveTypes::Kill) return;
    // From 3, the first two kills leave 2 and 1 and return; the third reaches 0 and moves on.
    if (--Enemies > 0) return;
    ++Progress;
    if (Progress < static_cast<int>(list->size())) return startFade();
    if (!UIManagerObject::instance) return reportMissing("UIManagerObject.instance");
    UIManagerObject::instance->ShowLevelCompleteAfter(kCompleteDelaySeconds);
}

// Alpha is not reset, so a call during a fade-out turns it back up from where it stands.
void ObjectiveHandler::startFade() {
    if (!require(toFade, "toFade")) return;
    toFade->gameObject().setActive(true);
    fading = true;
    fadeIn = true;
    fadeOut = false;
}

void ObjectiveHandler::update() {
    if (!Started || !fading) return;
    if (!require(toFade, "toFade")) return;
    float& alpha = toFade->color.a;
    const float dt = engine().time().deltaTime();
    if (fadeIn) {
        // Alpha rises by 1 per second and is tested before it is raised, so the swap comes one
        // frame after the peak is reached. With 0.25 s frames from 0 it goes to 0.25, then 0.5,
        // and the third frame swaps.
        if (alpha < kFadePeak) {
            alpha += dt;
        } else {
            fadeIn = false;
            fadeOut = true;
            swap();
        }
    } else if (fadeOut) {
        if (alpha > 0.f) {
            // The clamp ends the fade at exactly 0, which is where the next one begins.
            alpha = std::max(0.f, alpha - dt);
        } else {
            fading = fadeIn = fadeOut = false;
            toFade->gameObject().setActive(false);
        }
    }
}

// Progress has already advanced, so the finished objective is at Progress - 1. Its objects are
// hidden before the new ones are shown, which keeps an object listed in both visible.
void ObjectiveHandler::swap() {
    const auto* list = objectives();
    if (!list) return;
    const int count = static_cast<int>(list->size());
    if (Progress - 1 >= 0 && Progress - 1 < count)
        for (const auto& associated : (*list)[static_cast<std::size_t>(Progress - 1)].AsociatedObjects)
            if (associated.DisableOnNext && associated.AObject) associated.AObject->setActive(false);
    if (Progress < 0 || Progress >= count) return;
    const Objective& current = (*list)[static_cast<std::size_t>(Progress)];
    activateAll(current);
    // Reloads the counter for the new objective; other types leave it untouched.
    if (current.type == ObjectiveTypes::Kill) Enemies = killsNeeded(current);
}

// The text changes at once, while both delays count from this call: delays of 3 and 15 show the
// panel for 12 s.
void ObjectiveHandler::showHint(const std::string& text, float onAfter, float offAfter) {
    if (!require(lastcheckpointtext, "lastcheckpointtext")) return;
    lastcheckpointtext->text = text;
    invoke("on_highlightedtext", onAfter);
    invoke("off_highlightedtext", offAfter);
}

void ObjectiveHandler::checklastobjective(const std::string& text) { showHint(text, 3.f, 15.f); }

void ObjectiveHandler::settextontext(const std::string& settext) { showHint(settext, 0.1f, 5.f); }

void ObjectiveHandler::on_highlightedtext() {
    if (!require(lastcheckpointtext, "lastcheckpointtext")) return;
    // Switching the parent shows or hides the whole panel with its text; a text without a parent
    // is left alone.
    if (eng::GameObject* panel = lastcheckpointtext->gameObject().parent()) panel->setActive(true);
}

void ObjectiveHandler::off_highlightedtext() {
    if (!require(lastcheckpointtext, "lastcheckpointtext")) return;
    if (eng::GameObject* panel = lastcheckpointtext->gameObject().parent()) panel->setActive(false);
}

void ObjectiveHandler::reflect(eng::TypeRegistry& types) {
    types.add<ObjectiveHandler>("ObjectiveHandler")
        .field("AllObjectives", &ObjectiveHandler::AllObjectives)
        .field("toFade", &ObjectiveHandler::toFade)
        .field("currentLevel", &ObjectiveHandler::currentLevel)
        .field("Started", &ObjectiveHandler::Started)
        .field("Progress", &ObjectiveHandler::Progress)
        .field("Enemies", &ObjectiveHandler::Enemies)
        .field("lastcheckpointtext", &ObjectiveHandler::lastcheckpointtext)
        .field("fading", &ObjectiveHandler::fading)
        .field("fadeIn", &ObjectiveHandler::fadeIn)
        .field("fadeOut", &ObjectiveHandler::fadeOut)
        .op("InitObjeiveMech", &ObjectiveHandler::InitObjeiveMech)
        .op("Progressed", &ObjectiveHandler::Progressed)
        .op("EnemyKilled", &ObjectiveHandler::EnemyKilled)
        .op("checklastobjective", &ObjectiveHandler::checklastobjective)
        .op("settextontext", &ObjectiveHandler::settextontext)
        .op("on_highlightedtext", &ObjectiveHandler::on_highlightedtext)
        .op("off_highlightedtext", &ObjectiveHandler::off_highlightedtext);
}
