#include "engine/engine.hpp"
#include "engine/run/run_recording.hpp"

#include <algorithm>
#include <chrono>
#include <limits>

#include "scene/builtin_components.hpp"
#include "engine/platform/atomic_file.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_loads.hpp"
#include "scene/scene_tree.hpp"
#include "scene/scheduler.hpp"
#include "scene/step_lists.hpp"

namespace eng {

namespace {
std::string whyNotClaimed(const DataFolderLock& lock) {
    return lock.heldByAnother() ? "another game is using this data folder"
                                : "the data folder cannot be written (" + lock.problem() + ")";
}
std::unique_ptr<PreferenceStore> openStore(const EngineConfig& config, const DataFolderLock* lock, Log& log) {
    if (config.dataDir.empty()) return std::make_unique<PreferenceStore>(log);
    const auto file = config.dataDir / "prefs.sqlite";
    if (lock->held()) return std::make_unique<PreferenceStore>(file, log);
    // Two games saving into one store would overwrite each other's coins: this one only
    // reads what is stored, says so, and saves once the folder is free.
    log.error("data folder " + config.dataDir.string() + " cannot be claimed (" + lock->problem() +
              "); progress of this session will not be saved until it can be (trying again every second)");
    auto store = std::make_unique<PreferenceStore>(file, log, PreferenceStore::Access::ReadOnly);
    store->holdSaving(whyNotClaimed(*lock));
    return store;
}
std::unique_ptr<DataFolderLock> claim(const EngineConfig& config) {
    return config.dataDir.empty() ? nullptr : std::make_unique<DataFolderLock>(config.dataDir);
}
Log::Options logOptions(const EngineConfig& config) {
    Log::Options options;
    options.toStderr = config.logToStderr;
    if (!config.dataDir.empty()) options.file = config.dataDir / "skyshift.log";
    return options;
}
// Each run's lines begin with what wrote them.
std::unique_ptr<Log> openLog(const EngineConfig& config) {
    auto log = std::make_unique<Log>(logOptions(config));
    if (!config.version.empty()) log->info(config.version);
    return log;
}
std::uint32_t clockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}
constexpr double kMaximumDeltaTime = 1.0 / 3.0; // longer frames are slowed down, not stepped through
// A step too short for the frame would never catch up; past this many steps the rest of the
// frame's game time is dropped.
constexpr int kMaximumFixedStepsPerFrame = 64;
} // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      log_(openLog(config_)),
      folderLock_(claim(config_)),
      prefs_(openStore(config_, folderLock_.get(), *log_)),
      content_(config_.contentDir),
      randomSeed_(config_.randomSeed.value_or(clockSeed())),
      random_(randomSeed_),
      steps_(std::make_unique<StepLists>()),
      scheduler_(std::make_unique<Scheduler>(time_, *log_)),
      tree_(std::make_unique<SceneTree>(*this, *steps_, *scheduler_)),
      scenes_(std::make_unique<SceneLoads>(*this, *tree_)) {
    log_->info("random seed " + std::to_string(randomSeed_));
    // No other game writes here while this one holds the folder: a temporary file is what a
    // run killed in the middle of replacing a file left behind.
    if (ownsDataFolder())
        for (const auto& file : removeStaleTemporaryFiles(config_.dataDir))
            log_->info("removed the temporary file " + file.string() + " that an interrupted run left");
    registerBuiltinComponents(types_);
    physics_ = makePhysicsWorld(*this);
}

Engine::~Engine() {
    tree_->destroyAll();
    scheduler_->dropRoutines();
    // A last try: the game that held the folder, or whatever stood in the way, may be gone.
    nextClaim_ = 0.0;
    savePrefs(std::numeric_limits<double>::infinity());
    scenes_.reset(); // waits for the background reads
}

// ---- objects ---------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    tree_->adopt({std::move(object)}, parent, false);
    return ref;
}

GameObject& Engine::instantiate(const Template& stored, Vec3 position, Quat rotation, GameObject* parent) {
    auto root = SceneBuilder(*this, stored.path).buildTemplate(stored);
    GameObject& ref = *root;
    // Placed in the world before its components wake, under the parent it will have.
    if (parent) parent->attachChild(root);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    if (parent) parent->detachChild(ref);
    tree_->adopt({std::move(root)}, parent, false);
    return ref;
}

GameObject& Engine::instantiate(const Template& stored) {
    auto root = SceneBuilder(*this, stored.path).buildTemplate(stored);
    GameObject& ref = *root;
    tree_->adopt({std::move(root)}, nullptr, false);
    return ref;
}

void Engine::destroy(GameObject& object) { tree_->destroy(object); }
void Engine::destroy(Component& component) { tree_->destroy(component); }
void Engine::dontDestroyOnLoad(GameObject& object) { object.root().survives_ = true; }
GameObject* Engine::find(std::string_view path) const { return tree_->find(path); }
GameObject* Engine::findWithTag(std::string_view tag) const { return tree_->findWithTag(tag); }
std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const { return tree_->findAllWithTag(tag); }
const std::vector<std::shared_ptr<GameObject>>& Engine::roots() const { return tree_->roots(); }
void Engine::forEachObject(const std::function<void(GameObject&)>& visit) const { tree_->forEachObject(visit); }
const std::vector<GameObject*>& Engine::takeMovedObjects() { return tree_->takeMovedObjects(); }

// ---- scenes ----------------------------------------------------------------------------

void Engine::loadScene(std::string_view name) { scenes_->load(name); }
void Engine::loadScene(int buildIndex) { scenes_->load(buildIndex); }
std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string_view name) { return scenes_->loadAsync(name); }
std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(int buildIndex) { return scenes_->loadAsync(buildIndex); }
const std::string& Engine::activeSceneName() const { return scenes_->activeName(); }
int Engine::activeSceneIndex() const { return scenes_->activeIndex(); }
int Engine::scenesLoaded() const { return scenes_->loaded(); }

// ---- scheduling ------------------------------------------------------------------------

void Engine::scheduleCall(Component& target, std::string operation, float seconds) {
    scheduler_->scheduleCall(target, std::move(operation), seconds);
}
void Engine::startRoutine(Component& owner, Routine routine) { scheduler_->startRoutine(owner, std::move(routine)); }
void Engine::stopRoutines(const Component& owner) { scheduler_->stopRoutines(owner); }

// ---- the frame -------------------------------------------------------------------------

void Engine::runFixedSteps() {
    const float step = time_.fixedDeltaTime_;
    time_.fixedAccumulator_ += time_.deltaTime_;
    for (int steps = 0; time_.fixedAccumulator_ >= step - 1e-7; ++steps) {
        if (steps == kMaximumFixedStepsPerFrame) {
            if (!droppedFixedTime_)
                log_->warning("physics steps of " + std::to_string(step) + " s cannot keep up; dropping " +
                              std::to_string(time_.fixedAccumulator_) + " s of game time (logged once)");
            droppedFixedTime_ = true;
            time_.fixedAccumulator_ = 0.0;
            break;
        }
        time_.fixedAccumulator_ -= step;
        time_.inFixedStep_ = true;
        steps_->walk(StepLists::kFixedUpdate, [](Component& c) { c.fixedUpdate(); });
        if (physics_) physics_->step(step);
        time_.inFixedStep_ = false;
    }
}

void Engine::dispatchContact(ContactKind kind, GameObject& receiver, GameObject& other) {
    if (!receiver.inWorld() || !receiver.activeInHierarchy()) return;
    // A copy, because a handler may change the component list of the receiver.
    const auto components = receiver.components();
    for (const auto& c : components) {
        // Tested for each component, since an earlier handler may have switched the receiver off.
        // started_ is not asked for, so a contact can arrive before start has run.
        if (!c->enabled_ || !c->awoken_ || c->destroyed_ || !receiver.activeInHierarchy()) continue;
        switch (kind) {
        case ContactKind::TriggerEnter: c->onTriggerEnter(other); break;
        case ContactKind::TriggerStay: c->onTriggerStay(other); break;
        case ContactKind::TriggerExit: c->onTriggerExit(other); break;
        case ContactKind::CollisionEnter: c->onCollisionEnter(other); break;
        }
    }
}

int Engine::addFrameStartHook(std::function<void()> hook) {
    // The number returned identifies the hook for removeFrameStartHook, where an unknown number
    // removes nothing.
    frameStartHooks_.emplace_back(++nextHookId_, std::move(hook));
    return nextHookId_;
}

void Engine::removeFrameStartHook(int id) {
    std::erase_if(frameStartHooks_, [id](const auto& entry) { return entry.first == id; });
}

int Engine::addUpdateHook(std::function<void()> hook) {
    updateHooks_.emplace_back(++nextHookId_, std::move(hook));
    return nextHookId_;
}

void Engine::removeUpdateHook(int id) {
    std::erase_if(updateHooks_, [id](const auto& entry) { return entry.first == id; });
}

// Frame order, once per call:
//  1. a scene switch asked for during the last frame, or a background load allowed to activate
//  2. clocks advance: real time by the frame, game time by the frame times the time scale
//  3. frame-start hooks (workers catch up with the frame's clock), then the work other threads
//     handed to the main thread, in the order it was posted
//  4. start-up of every active, enabled component not started yet, repeated until none is
//     left, so objects activated by a start-up start in the same frame
//  5. fixed physics steps covering the frame's game time: components' physics steps, then the
//     physics world, which reports contacts once it has stepped
//  6. update hooks, then the per-frame step of every started, active and enabled component,
//     in execution order
//  7. delayed calls that are due (game time), in the order they fall due
//  8. routines whose wait is over (game or real seconds, next frame, an async operation)
//  9. after-frame step
// 10. routines waiting for the end of the frame
// 11. destroyed objects and components leave the world
// 12. the preference writes of the frame reach the disk
void Engine::step(double realSeconds) {
    if (auto* recorder = service<RunRecorder>()) recorder->frameStarts(realSeconds);
    ++time_.frameCount_;
    scenes_->switchIfDue();

    const double real = std::max(0.0, realSeconds);
    time_.unscaledDeltaTime_ = static_cast<float>(real);
    time_.realtime_ += real;
    for (std::size_t i = 0; i < frameStartHooks_.size(); ++i) frameStartHooks_[i].second();
    // The hooks decide whether this frame is suspended, so game time moves after them.
    time_.deltaTime_ = suspended_ ? 0.f : static_cast<float>(std::min(real, kMaximumDeltaTime) * time_.timeScale_);
    time_.time_ += time_.deltaTime_;
    mainThread_.runPending();
    if (suspended_) {
        tree_->flushDestroyed();
        savePrefs(time_.realtime_);
        saveNotice_.show(*this, prefs_->savingProblem());
        return;
    }
    steps_->runStartPass();
    runFixedSteps();
    for (std::size_t i = 0; i < updateHooks_.size(); ++i) updateHooks_[i].second();
    steps_->walk(StepLists::kUpdate, [](Component& c) { c.update(); });
    scheduler_->runDelayedCalls();
    scheduler_->runRoutines(Scheduler::Phase::Update);
    steps_->walk(StepLists::kLateUpdate, [](Component& c) { c.lateUpdate(); });
    scheduler_->runRoutines(Scheduler::Phase::EndOfFrame);
    tree_->flushDestroyed();
    if (!physics_) tree_->takeMovedObjects(); // nobody else reads them
    savePrefs(time_.realtime_);
    saveNotice_.show(*this, prefs_->savingProblem());
}

void Engine::savePrefs(double now) {
    if (folderLock_ && !folderLock_->held() && now >= nextClaim_) {
        folderLock_ = std::make_unique<DataFolderLock>(config_.dataDir);
        if (folderLock_->held()) {
            log_->info("data folder " + config_.dataDir.string() + " claimed; saving progress again");
            prefs_->resumeSaving();
        } else {
            prefs_->holdSaving(whyNotClaimed(*folderLock_));
            nextClaim_ = time_.realtime_ + PreferenceStore::retrySeconds;
        }
    }
    prefs_->save(now);
}

} // namespace eng
