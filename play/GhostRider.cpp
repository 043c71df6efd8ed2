/*
 * Records the player's vehicle against the rider's clock and replays an earlier ride beside it.
 * start() picks the level, and lateUpdate() calls findVehicle() on each frame until the vehicle
 * and its clock exist; that call opens a fresh track and loads the stored ghost. From then on one
 * clock reading per frame goes to both record() and placeGhost(), which keeps the two rides in
 * step. KeepRide() ends the recording and writes the file. A level_ of 0 keeps the whole component
 * idle.
 */
#include "play/GhostRider.hpp"

#include <algorithm>

#include "core/PrefsManager.hpp"
#include "engine/animator.hpp"
#include "engine/atomic_file.hpp"
#include "engine/engine.hpp"
#include "engine/kits/motorbike/rider_animation.hpp"
#include "engine/kits/rotation_tween.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/run_recording.hpp"
#include "engine/type_registry.hpp"
#include "play/CounterUp.hpp"
#include "play/LevelManger.hpp"
#include "play/TriggerObject.hpp"

GhostRider* GhostRider::instance = nullptr;

namespace {

// A tween running backwards counts its progress from the open end, so it is mirrored: progress
// 0.25 on the way back is an opening of 0.75.
float flapOf(const eng::RotationTween& tween) {
    const float t = std::clamp(tween.progress(), 0.f, 1.f);
    return tween.backwards_ ? 1.f - t : t;
}

// Without the service the result is empty, and loadGhost() then accepts a ghost whatever hash it
// carries.
std::string contentHash(eng::Engine& engine) {
    const auto* hash = engine.service<eng::ContentHash>();
    return hash ? hash->hex : std::string();
}

} // namespace

void GhostRider::start() {
    instance = this;
    const int level = PrefsManager::GetCurrentLevel();
    // Leaving level_ at 0 makes lateUpdate() return at once, so free ride and levels outside
    // 1..kRecordLevels neither record nor show a ghost.
    if (PrefsManager::GetGameMode() == "free" || level < 1 || level > PrefsManager::kRecordLevels) return;
    level_ = level;
}

void GhostRider::onDestroy() {
    // Another GhostRider may have started since and taken the pointer; clearing it unconditionally
    // would lose that one.
    if (instance == this) instance = nullptr;
}

// Changes nothing until both the vehicle and its clock are there, so lateUpdate() can simply try
// again on the next frame. Once begun_ is set it is not called again.
bool GhostRider::findVehicle() {
    eng::GameObject* vehicle = LevelManger::instance ? LevelManger::instance->selectPlayer.get() : nullptr;
    if (!vehicle) return false;
    auto* clock = vehicle->getComponent<CounterUp>();
    if (!clock) return false;
    begun_ = true;
    vehicle_ = vehicle;
    clock_ = clock;
    // The first tween found under the wings speaks for all of them. Without one, wingLeft_ stays
    // empty and the samples keep an opening of 0.
    if (auto* rider = vehicle->getComponent<TriggerObject>(); rider && rider->wings) {
        const auto tweens = rider->wings->getComponentsInChildren<eng::RotationTween>(true);
        if (!tweens.empty()) wingLeft_ = &tweens.front()->gameObject();
    }
    // Level and content hash go into the track now because loadGhost() compares both when the file
    // is read back at a later attempt.
    ride_ = GhostTrack{};
    ride_.level = level_;
    ride_.vehicle = PrefsManager::GetSelectedPlayerValue();
    ride_.contentHash = contentHash(engine());
    recording_ = true;
    if (const auto choice = PrefsManager::GetGhost(); choice != PrefsManager::kNoGhost)
        loadGhost(*vehicle, choice == PrefsManager::kAutopilotGhost);
    return true;
}

void GhostRider::lateUpdate() {
    if (level_ == 0 || (!begun_ && !findVehicle())) return;
    CounterUp* clock = clock_.get();
    if (!clock || !vehicle_) { // the vehicle is gone (a race's finish removes it)
        recording_ = false;
        if (ghostRoot_) ghostRoot_->setActive(false);
        return;
    }
    const float now = clock->secondsCount;
    if (recording_ && now >= nextSample_) record(now);
    if (ghost_) placeGhost(now);
}

// Stops for good once the clock is stopped or the track is full; the samples taken so far stay in
// ride_ for KeepRide(). The limit is the one parseGhost() enforces, so a longer track could not be
// read back.
void GhostRider::record(float clock) {
    if (clock_->stopTimer || ride_.samples.size() >= GhostTrack::kMostSamples) {
        recording_ = false;
        return;
    }
    eng::GameObject& vehicle = *vehicle_;
    GhostSample sample;
    sample.seconds = clock;
    sample.position = vehicle.transform().position();
    sample.rotation = vehicle.transform().rotation();
    if (auto* rider = vehicle.getComponent<TriggerObject>()) {
        sample.wingsShown = rider->wings && rider->wings->activeSelf();
        // Flight is read from the rider's body being switched off. Without a PlayerBody the sample
        // counts as riding.
        sample.flying = rider->PlayerBody && !rider->PlayerBody->activeSelf();
    }
    if (wingLeft_)
        if (auto* tween = wingLeft_->getComponent<eng::RotationTween>()) sample.wingOpening = flapOf(*tween);
    // One sample per call, however long the frame took. With nextSample_ at 1.0 and the clock at
    // 1.5, a single sample is stored at 1.5 and the loop below steps nextSample_ past 1.5, instead
    // of storing a burst of equal placements.
    ride_.samples.push_back(sample);
    while (nextSample_ <= clock) nextSample_ += GhostTrack::kSampleSeconds;
}

// A call for another level, or before anything was sampled, is ignored and leaves the recording
// running.
void GhostRider::KeepRide(int level, float seconds, bool newBest) {
    if (level != level_ || ride_.samples.empty()) return;
    recording_ = false;
    // The player's own rides are those the program records as replays.
    const bool autopilot = engine().service<AutopilotGhosts>() != nullptr;
    if ((!autopilot && !engine().service<eng::RunRecorder>()) || engine().dataDir().empty() || !engine().ownsDataFolder()) return;
    const std::filesystem::path file = ghostFile(engine().dataDir(), level, autopilot);
    std::error_code ec;
    // An autopilot ride ignores newBest and is measured against the finish time in its own file:
    // with 62.0 s kept, another 62.0 is dropped and 61.5 replaces it. A player's ride trusts
    // newBest instead, and without it is written only when the level has no file yet.
    if (autopilot && std::filesystem::exists(file, ec)) {
        try {
            if (readGhost(file).finishSeconds <= seconds) return; // the kept one is as fast
        } catch (const GhostError&) {
            // an unreadable how-it-is-done ghost is replaced
        }
    } else if (!autopilot && !newBest && std::filesystem::exists(file, ec)) {
        return;
    }
    // The finish time comes from the caller, not from the last sample, and must be set before
    // formatGhost() writes the track.
    ride_.finishSeconds = seconds;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::string failed = eng::replaceFile(file, formatGhost(ride_), eng::FileDurability::Flushed);
    if (failed.empty()) log().info(std::string(autopilot ? "how-it-is-done ghost" : "ghost") + " of level " + std::to_string(level) + " kept: " + file.string());
    else log().warning("ghost " + file.string() + " is not kept: " + failed);
}

// Every check runs on a local track, and ghost_ is filled only after the last one. A refused file
// is logged and leaves ghost_ empty, so showsGhost() stays false while recording goes on.
void GhostRider::loadGhost(eng::GameObject& vehicle, bool autopilot) {
    if (engine().dataDir().empty()) return;
    const std::filesystem::path file = ghostFile(engine().dataDir(), level_, autopilot);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    try {
        GhostTrack track = readGhost(file);
        const std::string hash = contentHash(engine());
        // The file name alone does not prove the level: a file copied to another level's name is
        // caught here.
        if (track.level != level_)
            throw GhostError(file.string() + ": the ghost of level " + std::to_string(track.level) + ", not of level " + std::to_string(level_));
        if (!hash.empty() && track.contentHash != hash)
            throw GhostError(file.string() + ": ridden on other content (hash " + track.contentHash + ", this content " + hash + ")");
        ghost_ = std::move(track);
    } catch (const GhostError& e) {
        log().warning(std::string("ghost refused: ") + e.what());
        return;
    }
    // ghost_ has to be filled by now, since buildGhost() ends in placeGhost(), which reads its
    // samples.
    buildGhost(vehicle);
    log().info(std::string(autopilot ? "how-it-is-done ghost" : "ghost") + " of level " + std::to_string(level_) + ": " +
               std::to_string(ghost_->samples.size()) + " samples, " +
               std::to_string(ghost_->finishSeconds) + " s");
}

// The ghost is a copy of the vehicle's looks only: its meshes, see-through and casting no shadow.
void GhostRider::buildGhost(eng::GameObject& vehicle) {
    std::vector<eng::GameObject*> skipped;
    eng::GameObject* body = nullptr;
    eng::GameObject* wings = nullptr;
    if (auto* rider = vehicle.getComponent<TriggerObject>()) {
        // Either reference may be empty; a null entry matches no object in copyLooks().
        skipped = {rider->arrow.get(), rider->shadow.get()};
        body = rider->PlayerBody.get();
        wings = rider->wings.get();
    }
    eng::GameObject& root = engine().createObject("Ghost");
    ghostRoot_ = &root;
    // Body and wings are recognised only among the vehicle's direct children. Deeper down,
    // ghostBody_ or ghostWings_ stays empty and placeGhost() leaves that part as it was copied.
    for (const auto& child : vehicle.children()) {
        eng::GameObject* copy = copyLooks(*child, &root, skipped);
        if (!copy) continue;
        if (child.get() == body) ghostBody_ = copy;
        if (child.get() == wings) ghostWings_ = copy;
    }
    placeGhost(0.f);
}

// Copies one object and, by recursion, its children. Null means the object was left out together
// with everything below it, which the recursive call can ignore because nothing was attached.
eng::GameObject* GhostRider::copyLooks(eng::GameObject& source, eng::GameObject* parent, const std::vector<eng::GameObject*>& skipped) {
    if (std::find(skipped.begin(), skipped.end(), &source) != skipped.end()) return nullptr;
    if (source.getComponent<eng::ParticleSystem>()) return nullptr;
    if (source.getComponentsInChildren<eng::MeshRenderer>(true).empty()) return nullptr;
    eng::GameObject& copy = engine().createObject(source.name(), parent);
    // Local values are enough: the copies are nested as the originals are, and the topmost ones
    // hang from the root that placeGhost() moves like the vehicle.
    copy.transform().setLocalPosition(source.transform().localPosition());
    copy.transform().setLocalRotation(source.transform().localRotation());
    copy.transform().setLocalScale(source.transform().localScale());
    // The copy gets no tween of its own. Only the two end rotations are kept, and placeGhost()
    // turns the pivot between them, so the flap follows the recorded ride rather than running
    // time.
    if (auto* tween = source.getComponent<eng::RotationTween>())
        ghostPivots_.push_back({&copy, eng::fromEulerDegrees(tween->from), eng::fromEulerDegrees(tween->to)});
    if (auto* looks = source.getComponent<eng::MeshRenderer>()) {
        auto& drawn = copy.addComponent<eng::MeshRenderer>();
        drawn.mesh = looks->mesh;
        drawn.material = looks->material;
        drawn.opacity = opacity;
        drawn.castShadows = false;
        drawn.receiveShadows = false;
    }
    for (const auto& child : source.children()) copyLooks(*child, &copy, skipped);
    // Copies the object's own active flag; for body and wings placeGhost() later overrides it from
    // the samples.
    copy.setActive(source.activeSelf());
    return &copy;
}

// The root is shown only up to the last sample: with that at 62.4, a clock of 62.5 hides it.
// ghost_ must hold at least one sample, which parseGhost() guarantees.
void GhostRider::placeGhost(float clock) {
    if (!ghostRoot_) return;
    // Past its finish the ghost has done its ride and goes.
    const bool riding = clock <= ghost_->samples.back().seconds;
    if (ghostRoot_->activeSelf() != riding) ghostRoot_->setActive(riding);
    if (!riding) return;
    const GhostSample s = ghost_->at(clock);
    ghostRoot_->transform().setPosition(s.position);
    ghostRoot_->transform().setRotation(s.rotation);
    // The body is shown exactly when the rider is not flying, so equal values mean it is in the
    // wrong state; setActive() is called only on such a change.
    if (ghostBody_ && ghostBody_->activeSelf() == s.flying) ghostBody_->setActive(!s.flying);
    if (ghostWings_ && ghostWings_->activeSelf() != s.wingsShown) ghostWings_->setActive(s.wingsShown);
    // Hidden wings are not turned. When shown, every copied pivot takes the one recorded opening,
    // 0.5 being halfway between its two end rotations.
    if (s.wingsShown)
        for (const WingPivot& pivot : ghostPivots_)
            if (pivot.object) pivot.object->transform().setLocalRotation(glm::slerp(pivot.folded, pivot.open, s.wingOpening));
}

void GhostRider::reflect(eng::TypeRegistry& types) {
    types.add<GhostRider>("GhostRider").field("opacity", &GhostRider::opacity);
}
