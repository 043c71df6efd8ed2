#include "engine/engine.hpp"
#include "engine/run_recording.hpp"

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <unordered_set>

#include "builtin_components.hpp"
#include "engine/atomic_file.hpp"
#include "engine/physics/physics_world.hpp"
#include "scene_builder.hpp"

namespace eng {

struct Engine::RoutineSlot {
    Routine::Handle handle;
    std::weak_ptr<Component> owner;
    const Component* ownerAddress = nullptr;
    std::uint64_t suspendedTick = 0;
    bool running = false;
    bool finished = false;
};

struct Engine::DelayedCall {
    std::weak_ptr<Component> target;
    std::string operation;
    double due = 0.0; // game time
    std::uint64_t sequence = 0;
};

class SceneLoad : public AsyncOperation {
public:
    int buildIndex = -1;
    std::future<nlohmann::json> parsing;
    std::optional<nlohmann::json> scene;
};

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
      random_(randomSeed_) {
    log_->info("random seed " + std::to_string(randomSeed_));
    // No other game writes here while this one holds the folder: a temporary file is what a
    // run killed in the middle of replacing a file left behind.
    if (ownsDataFolder())
        for (const auto& file : removeStaleTemporaryFiles(config_.dataDir))
            log_->info("removed the temporary file " + file.string() + " that an interrupted run left");
    registerBuiltinComponents(types_);
    physics_ = std::make_unique<PhysicsWorld>(*this);
}

Engine::~Engine() {
    for (const auto& root : roots_) destroy(*root);
    flushDestroyed();
    // An object someone still holds must not reach back into this engine when it goes.
    for (GameObject* object : moved_)
        if (object) object->moveNoted_ = false;
    moved_.clear();
    for (auto& [tag, objects] : tagged_)
        for (GameObject* object : objects) object->tagListed_ = false;
    tagged_.clear();
    for (auto& slot : routines_)
        if (slot->handle) slot->handle.destroy();
    // A last try: the game that held the folder, or whatever stood in the way, may be gone.
    nextClaim_ = 0.0;
    savePrefs(std::numeric_limits<double>::infinity());
    // A background read uses content_; whoever still holds its operation must not outlive it.
    for (const auto& load : sceneLoads_)
        if (load->parsing.valid()) load->parsing.wait();
}

// ---- objects ---------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    adopt({std::move(object)}, parent, false);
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
    adopt({std::move(root)}, parent, false);
    return ref;
}

GameObject& Engine::instantiate(const Template& stored) {
    auto root = SceneBuilder(*this, stored.path).buildTemplate(stored);
    GameObject& ref = *root;
    adopt({std::move(root)}, nullptr, false);
    return ref;
}

std::shared_ptr<GameObject> Engine::detachRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->isRoot_ = false;
    return owned;
}

void Engine::attachRoot(std::shared_ptr<GameObject> object) {
    object->isRoot_ = true;
    roots_.push_back(std::move(object));
}

void Engine::adopt(std::vector<std::shared_ptr<GameObject>> roots, GameObject* parent, bool sceneLoad) {
    std::vector<Component*> awakening;
    auto enter = [&](auto& self, GameObject& object) -> void {
        object.inWorld_ = true;
        for (const auto& c : object.components_) {
            registerComponent(*c);
            if (object.activeInHierarchy()) awakening.push_back(c.get());
        }
        for (const auto& child : object.children_) self(self, *child);
    };
    std::vector<GameObject*> adopted;
    for (auto& root : roots) {
        adopted.push_back(root.get());
        if (parent) parent->attachChild(std::move(root));
        else attachRoot(std::move(root));
    }
    for (GameObject* object : adopted) enter(enter, *object);
    if (sceneLoad)
        std::stable_sort(awakening.begin(), awakening.end(), [](const Component* a, const Component* b) {
            return a->type_->executionOrder < b->type_->executionOrder;
        });
    for (Component* c : awakening)
        if (!c->destroyed_ && c->object_->activeInHierarchy()) activateComponent(*c);
}

// Execution order of the type, then creation.
bool Engine::runsBefore(const Component* a, const Component* b) {
    if (a->type_->executionOrder != b->type_->executionOrder) return a->type_->executionOrder < b->type_->executionOrder;
    return a->sequence_ < b->sequence_;
}

namespace {
constexpr std::uint8_t kListSteps[] = {kUpdateStep, kLateUpdateStep, kFixedUpdateStep};
} // namespace

void Engine::registerComponent(Component& component) { component.sequence_ = nextSequence_++; }

void Engine::componentStateChanged(Component& c) {
    if (!c.started_ && c.enableDelivered_ && !c.destroyed_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    const bool stepping = c.started_ && c.enableDelivered_ && !c.destroyed_;
    if (c.destroyed_ && (c.listedIn_ || c.startQueued_)) purgeSteps_ = true;
    if (stepping == c.stepping_) return;
    c.stepping_ = stepping;
    for (int i = 0; i < kStepLists; ++i) {
        const std::uint8_t bit = kListSteps[i];
        if (!(c.steps_ & bit)) continue;
        StepDispatch& d = steps_[i];
        if (!stepping) {
            if (c.listedIn_ & bit) d.stale = true;
            continue;
        }
        if (c.listedIn_ & bit) continue; // still listed: the walk sees it again
        c.listedIn_ |= bit;
        if (!d.walking) {
            d.joining.push_back(&c);
            continue;
        }
        // Switched on during the walk: it steps this time if it comes after the one stepping now.
        const auto at = std::upper_bound(d.list.begin(), d.list.end(), &c, runsBefore);
        const auto index = static_cast<std::size_t>(at - d.list.begin());
        d.list.insert(at, &c);
        if (index <= d.cursor) ++d.cursor;
    }
}

void Engine::prepareSteps(StepList which) {
    StepDispatch& d = steps_[which];
    const std::uint8_t bit = kListSteps[which];
    auto leaves = [bit](Component* c) {
        if (c->stepping_) return false;
        c->listedIn_ &= static_cast<std::uint8_t>(~bit);
        return true;
    };
    if (d.stale) {
        std::erase_if(d.list, leaves);
        d.stale = false;
    }
    if (d.joining.empty()) return;
    std::erase_if(d.joining, leaves);
    std::sort(d.joining.begin(), d.joining.end(), runsBefore);
    const auto middle = static_cast<std::ptrdiff_t>(d.list.size());
    d.list.insert(d.list.end(), d.joining.begin(), d.joining.end());
    std::inplace_merge(d.list.begin(), d.list.begin() + middle, d.list.end(), runsBefore);
    d.joining.clear();
}

void Engine::purgeSteps() {
    if (!purgeSteps_) return;
    purgeSteps_ = false;
    auto destroyed = [](const Component* c) { return c->destroyed_; };
    for (StepDispatch& d : steps_) {
        std::erase_if(d.list, destroyed);
        std::erase_if(d.joining, destroyed);
    }
    std::erase_if(startQueue_, destroyed);
}

void Engine::activateComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy()) c.deliverEnable();
}

void Engine::objectActivated(GameObject& object) {
    const auto components = object.components_;
    for (const auto& c : components)
        if (!c->destroyed_ && object.activeInHierarchy()) activateComponent(*c);
}

void Engine::objectDeactivated(GameObject& object) {
    const auto components = object.components_;
    for (const auto& c : components) {
        if (!c->destroyed_) c->deliverDisable();
        stopRoutines(*c);
    }
    if (physics_) physics_->objectDeactivated(object);
}

void Engine::destroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    destroyQueue_.push_back(object.weak_from_this());
}

void Engine::destroy(Component& component) { componentDestroyQueue_.push_back(component.weak_from_this()); }

const std::vector<GameObject*>& Engine::takeMovedObjects() {
    movedTaken_.clear();
    for (GameObject* object : moved_)
        if (object) {
            object->moveNoted_ = false;
            movedTaken_.push_back(object);
        }
    moved_.clear();
    return movedTaken_;
}

void Engine::forgetMoved(const GameObject& object) { moved_[object.movedIndex_] = nullptr; }

void Engine::dontDestroyOnLoad(GameObject& object) { object.root().survives_ = true; }

GameObject* Engine::find(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    GameObject* found = nullptr;
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (!found) {
            for (const auto& r : roots_)
                if (r->name() == part) {
                    found = r.get();
                    break;
                }
        } else {
            found = found->findChild(part);
        }
        if (!found) return nullptr;
        start = end + 1;
    }
    return found;
}

void Engine::forEachObject(const std::function<void(GameObject&)>& visit) const {
    auto walk = [&](auto& self, GameObject& o) -> void {
        visit(o);
        for (const auto& c : o.children()) self(self, *c);
    };
    const auto roots = roots_;
    for (const auto& r : roots) walk(walk, *r);
}

namespace {
constexpr std::string_view kDefaultTag = "Untagged";
constexpr std::size_t kOrderedCandidates = 8; // more found: one walk of the tree orders them cheaper

// Whether `object` is in the tree under the roots with it and every object above it active.
bool reachedActive(const GameObject& object) {
    const GameObject* top = &object;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) return false;
        top = o;
    }
    return top->isRoot();
}

// The objects from the root down to `object`.
std::vector<const GameObject*> lineOf(const GameObject& object) {
    std::vector<const GameObject*> line;
    for (const GameObject* o = &object; o; o = o->parent()) line.push_back(o);
    std::reverse(line.begin(), line.end());
    return line;
}

template <class List> std::size_t indexIn(const List& list, const GameObject* object) {
    return static_cast<std::size_t>(
        std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == object; }) - list.begin());
}
} // namespace

void Engine::listTag(GameObject& object) {
    if (object.tag_ == kDefaultTag) return;
    tagged_[object.tag_].push_back(&object);
    object.tagListed_ = true;
}

void Engine::unlistTag(GameObject& object) {
    object.tagListed_ = false;
    const auto found = tagged_.find(object.tag_);
    if (found == tagged_.end()) return;
    auto& objects = found->second;
    if (auto at = std::find(objects.begin(), objects.end(), &object); at != objects.end()) {
        *at = objects.back();
        objects.pop_back();
    }
    if (objects.empty()) tagged_.erase(found);
}

// Depth first, roots in order: the first object with the tag that is active with all above it.
GameObject* Engine::findWithTag(std::string_view tag) const {
    auto walkTree = [&]() -> GameObject* {
        GameObject* found = nullptr;
        auto walk = [&](auto& self, GameObject& o) -> void {
            if (found || !o.activeSelf()) return;
            if (o.compareTag(tag)) {
                found = &o;
                return;
            }
            for (const auto& c : o.children()) self(self, *c);
        };
        for (const auto& r : roots_) walk(walk, *r);
        return found;
    };
    if (tag == kDefaultTag) return walkTree();
    const auto listed = tagged_.find(tag);
    if (listed == tagged_.end()) return nullptr;
    std::vector<GameObject*> candidates;
    for (GameObject* object : listed->second)
        if (reachedActive(*object)) candidates.push_back(object);
    if (candidates.size() > kOrderedCandidates) return walkTree();
    GameObject* first = nullptr;
    for (GameObject* object : candidates)
        if (!first || comesFirst(*object, *first)) first = object;
    return first;
}

// Whether `a` comes before `b` in a depth-first walk of the tree, roots in order.
bool Engine::comesFirst(const GameObject& a, const GameObject& b) const {
    const auto lineA = lineOf(a), lineB = lineOf(b);
    std::size_t depth = 0;
    while (depth < lineA.size() && depth < lineB.size() && lineA[depth] == lineB[depth]) ++depth;
    if (depth == lineA.size()) return true;  // a is b or above it
    if (depth == lineB.size()) return false; // b is above a
    if (depth == 0) return indexIn(roots_, lineA[0]) < indexIn(roots_, lineB[0]);
    const auto& siblings = lineA[depth - 1]->children();
    return indexIn(siblings, lineA[depth]) < indexIn(siblings, lineB[depth]);
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    forEachObject([&](GameObject& o) {
        if (o.compareTag(tag) && o.activeInHierarchy()) found.push_back(&o);
    });
    return found;
}

// ---- scenes ----------------------------------------------------------------------------

int Engine::resolveScene(std::string_view name) const {
    if (auto index = content_.sceneIndex(name)) return *index;
    log_->error("scene '" + std::string(name) + "' is not in the build list");
    return -1;
}

void Engine::loadScene(std::string_view name) { loadScene(resolveScene(name)); }

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(content_.sceneNames().size())) {
        log_->error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = buildIndex;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string_view name) {
    return loadSceneAsync(resolveScene(name));
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(content_.sceneNames().size())) {
        log_->error("no scene at build index " + std::to_string(buildIndex));
        return load; // never finishes, like a load that hangs
    }
    load->buildIndex = buildIndex;
    const std::string file = content_.sceneFile(buildIndex);
    load->parsing = std::async(std::launch::async, [this, file] { return content_.readJson(file); });
    sceneLoads_.push_back(load);
    return load;
}

void Engine::pollSceneLoads() {
    for (auto it = sceneLoads_.begin(); it != sceneLoads_.end(); ++it) {
        SceneLoad& load = **it;
        // The file is read on a worker thread while the frame that asked for it runs; the next
        // frame waits for it, so that runs stay the same from one machine to another.
        if (!load.scene) {
            try {
                load.scene = load.parsing.get();
            } catch (...) {
                sceneLoads_.erase(it);
                throw;
            }
            load.setProgress(0.9f);
        }
        if (load.scene && load.allowSceneActivation) {
            auto keep = *it;
            sceneLoads_.erase(it);
            switchScene(keep->buildIndex, *keep->scene);
            keep->finish();
            return; // one switch per frame
        }
    }
}

void Engine::switchScene(int buildIndex, const nlohmann::json& scene) {
    const std::string& file = content_.sceneFile(buildIndex);
    SceneBuilder builder(*this, file);
    auto roots = builder.buildScene(scene); // throws before anything of the current scene is touched
    for (const auto& root : roots_)
        if (!root->survives_) destroy(*root);
    flushDestroyed();
    activeSceneName_ = content_.sceneNames()[static_cast<std::size_t>(buildIndex)];
    activeSceneIndex_ = buildIndex;
    ++scenesLoaded_;
    if (auto step = scene.find("fixedTimestep"); step != scene.end() && step->is_number())
        time_.setFixedDeltaTime(step->get<float>());
    log_->info("scene '" + activeSceneName_ + "' loaded");
    adopt(std::move(roots), nullptr, true);
}

// ---- scheduling ------------------------------------------------------------------------

namespace {
// Orders the pending calls as a heap whose top falls due first (ties: scheduled first).
struct FallsDueLater {
    template <class Call> bool operator()(const Call& a, const Call& b) const {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
};
} // namespace

void Engine::scheduleCall(Component& target, std::string operation, float seconds) {
    if (!target.type().operation(operation)) {
        log_->error(target.typeName() + " has no operation '" + operation + "' to call later");
        return;
    }
    delayedCalls_.push_back({target.weak_from_this(), std::move(operation), time_.time_ + seconds, nextSequence_++});
    std::push_heap(delayedCalls_.begin(), delayedCalls_.end(), FallsDueLater{});
}

// Calls scheduled while these run wait for the next frame, even when already due.
void Engine::runDelayedCalls() {
    std::vector<DelayedCall> due;
    while (!delayedCalls_.empty() && delayedCalls_.front().due <= time_.time_) {
        std::pop_heap(delayedCalls_.begin(), delayedCalls_.end(), FallsDueLater{});
        due.push_back(std::move(delayedCalls_.back()));
        delayedCalls_.pop_back();
    }
    for (const auto& call : due) {
        auto target = call.target.lock();
        if (!target || target->destroyed_) continue;
        try {
            target->type().operation(call.operation)->call(*target, {});
        } catch (const FieldError& e) {
            log_->error(target->typeName() + "." + call.operation + ": " + e.what());
        }
    }
}

void Engine::startRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return;
    if (owner.destroyed_ || !owner.object_->inWorld() || !owner.object_->activeInHierarchy()) {
        log_->warning("a routine of " + owner.typeName() + " cannot start: " + owner.object_->path() + " is inactive");
        handle.destroy();
        return;
    }
    owner.hadRoutines_ = true;
    auto slot = std::make_unique<RoutineSlot>();
    slot->handle = handle;
    slot->owner = owner.weak_from_this();
    slot->ownerAddress = &owner;
    RoutineSlot& ref = *slot;
    routines_.push_back(std::move(slot));
    resume(ref, owner);
}

void Engine::resume(RoutineSlot& slot, const Component& owner) {
    slot.running = true;
    slot.handle.resume();
    slot.running = false;
    slot.suspendedTick = phaseTick_;
    auto& promise = slot.handle.promise();
    if (slot.handle.done()) {
        slot.finished = true;
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                log_->error("a routine of " + owner.typeName() + " on " + owner.gameObject().path() + " failed: " + e.what());
            }
        }
        return;
    }
    auto& wait = promise.wait;
    if (wait.kind == RoutineWait::Kind::GameSeconds) wait.until = time_.time_ + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) wait.until = time_.realtime_ + wait.seconds;
    if (wait.kind == RoutineWait::Kind::NextFrame) wait.frame = time_.frameCount_;
}

void Engine::stopRoutines(const Component& owner) {
    if (!owner.hadRoutines_) return;
    for (auto& slot : routines_)
        if (slot->ownerAddress == &owner) slot->finished = true;
}

void Engine::runRoutines(Phase phase) {
    const std::uint64_t tick = ++phaseTick_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& slot = *routines_[i];
        if (slot.finished || slot.suspendedTick >= tick) continue;
        auto owner = slot.owner.lock();
        if (!owner || owner->destroyed_) {
            slot.finished = true;
            continue;
        }
        auto& wait = slot.handle.promise().wait;
        bool ready = false;
        switch (wait.kind) {
        case RoutineWait::Kind::EndOfFrame: ready = phase == Phase::EndOfFrame; break;
        case RoutineWait::Kind::None: ready = phase == Phase::Update; break;
        case RoutineWait::Kind::GameSeconds: ready = phase == Phase::Update && time_.time_ >= wait.until; break;
        case RoutineWait::Kind::RealSeconds: ready = phase == Phase::Update && time_.realtime_ >= wait.until; break;
        case RoutineWait::Kind::NextFrame: ready = phase == Phase::Update && time_.frameCount_ > wait.frame; break;
        case RoutineWait::Kind::Async:
            if (phase == Phase::Update && wait.operation) wait.operation->poll();
            ready = phase == Phase::Update && (!wait.operation || wait.operation->isDone());
            break;
        case RoutineWait::Kind::Until: ready = phase == Phase::Update && (!wait.condition || wait.condition()); break;
        }
        if (ready) resume(slot, *owner); // slots live on the heap: starting routines here moves none
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& slot) {
        if (!slot->finished || slot->running) return false;
        slot->handle.destroy();
        return true;
    });
}

// ---- the frame -------------------------------------------------------------------------

namespace {
// Components live wherever their objects were allocated: asking for the next ones early keeps
// the walk from waiting on memory at each call.
constexpr std::size_t kStepLookAhead = 8;
} // namespace

template <class F> void Engine::walkSteps(StepList which, F&& step) {
    prepareSteps(which);
    StepDispatch& d = steps_[which];
    struct Walking {
        StepDispatch& d;
        explicit Walking(StepDispatch& dispatch) : d(dispatch) { d.walking = true; }
        ~Walking() { d.walking = false; }
    } walking(d);
    if (exactSteps_) {
        for (d.cursor = 0; d.cursor < d.list.size(); ++d.cursor)
            if (Component* c = d.list[d.cursor]; c->stepping_ && c->isActiveAndEnabled()) step(*c);
        return;
    }
    for (d.cursor = 0; d.cursor < d.list.size(); ++d.cursor) {
        if (d.cursor + kStepLookAhead < d.list.size()) __builtin_prefetch(d.list[d.cursor + kStepLookAhead]);
        if (Component* c = d.list[d.cursor]; c->stepping_) step(*c);
    }
}

void Engine::runStartPass() {
    for (int pass = 0; pass < 64 && !startQueue_.empty(); ++pass) {
        std::vector<Component*> queued;
        queued.swap(startQueue_);
        std::vector<Component*> starting;
        for (Component* c : queued) {
            if (c->started_ || c->destroyed_ || !c->enableDelivered_) c->startQueued_ = false;
            else if (c->awoken_ && c->isActiveAndEnabled()) starting.push_back(c);
            else startQueue_.push_back(c); // its object was switched off without telling it
        }
        if (starting.empty()) return;
        std::sort(starting.begin(), starting.end(), runsBefore);
        for (Component* c : starting) {
            c->startQueued_ = false;
            if (!c->started_ && c->isActiveAndEnabled()) {
                c->started_ = true;
                c->start();
            }
            componentStateChanged(*c);
        }
    }
}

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
        walkSteps(kFixedUpdateList, [](Component& c) { c.fixedUpdate(); });
        if (physics_) physics_->step(step);
        time_.inFixedStep_ = false;
    }
}

void Engine::dispatchContact(ContactKind kind, GameObject& receiver, GameObject& other) {
    if (!receiver.inWorld() || !receiver.activeInHierarchy()) return;
    const auto components = receiver.components();
    for (const auto& c : components) {
        if (!c->enabled_ || !c->awoken_ || c->destroyed_ || !receiver.activeInHierarchy()) continue;
        switch (kind) {
        case ContactKind::TriggerEnter: c->onTriggerEnter(other); break;
        case ContactKind::TriggerStay: c->onTriggerStay(other); break;
        case ContactKind::TriggerExit: c->onTriggerExit(other); break;
        case ContactKind::CollisionEnter: c->onCollisionEnter(other); break;
        }
    }
}

void Engine::flushDestroyed() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto objects = std::move(destroyQueue_);
        auto components = std::move(componentDestroyQueue_);
        destroyQueue_.clear();
        componentDestroyQueue_.clear();

        std::vector<std::shared_ptr<GameObject>> doomed;
        for (const auto& weak : objects)
            if (auto object = weak.lock()) doomed.push_back(object);
        for (const auto& object : doomed)
            if (object->inWorld_ && object->activeInHierarchy()) {
                object->active_ = false; // the subtree leaves the active hierarchy once
                object->propagateActivation(false);
            }
        auto retire = [&](auto& self, GameObject& object) -> void {
            object.destroyed_ = true;
            for (const auto& c : object.components_) {
                stopRoutines(*c);
                if (c->awoken_ && !c->destroyed_) c->onDestroy();
                c->destroyed_ = true;
                componentStateChanged(*c);
            }
            if (physics_) physics_->objectDestroyed(object);
            for (const auto& child : object.children_) self(self, *child);
        };
        for (const auto& object : doomed) retire(retire, *object);

        std::vector<std::shared_ptr<Component>> doomedComponents;
        for (const auto& weak : components) {
            auto c = weak.lock();
            if (!c || c->destroyed_) continue;
            c->deliverDisable();
            stopRoutines(*c);
            if (c->awoken_) c->onDestroy();
            c->destroyed_ = true;
            componentStateChanged(*c);
            doomedComponents.push_back(c);
        }

        purgeSteps();
        for (const auto& c : doomedComponents) std::erase(c->object_->components_, c);
        detachAll(doomed);
    }
    exactSteps_ = false;
}

// Each parent's list of children (or the roots) is filtered once, however many leave it.
void Engine::detachAll(const std::vector<std::shared_ptr<GameObject>>& leaving) {
    if (leaving.empty()) return;
    std::unordered_set<const GameObject*> gone;
    std::vector<GameObject*> parents;
    bool roots = false;
    for (const auto& object : leaving) {
        gone.insert(object.get());
        if (!object->parent_) roots = true;
        else if (parents.empty() || parents.back() != object->parent_) parents.push_back(object->parent_);
    }
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    auto leaves = [&](const std::shared_ptr<GameObject>& o) { return gone.contains(o.get()); };
    for (GameObject* parent : parents) std::erase_if(parent->children_, leaves);
    if (roots) std::erase_if(roots_, leaves);
    for (const auto& object : leaving) {
        object->parent_ = nullptr;
        object->isRoot_ = false;
        object->transform_.forgetPlacement();
    }
}

int Engine::addFrameStartHook(std::function<void()> hook) {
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
    if (pendingScene_ >= 0) {
        const int index = std::exchange(pendingScene_, -1);
        switchScene(index, content_.readJson(content_.sceneFile(index)));
    } else {
        pollSceneLoads();
    }

    const double real = std::max(0.0, realSeconds);
    time_.unscaledDeltaTime_ = static_cast<float>(real);
    time_.realtime_ += real;
    for (std::size_t i = 0; i < frameStartHooks_.size(); ++i) frameStartHooks_[i].second();
    // The hooks decide whether this frame is suspended, so game time moves after them.
    time_.deltaTime_ = suspended_ ? 0.f : static_cast<float>(std::min(real, kMaximumDeltaTime) * time_.timeScale_);
    time_.time_ += time_.deltaTime_;
    mainThread_.runPending();
    if (suspended_) {
        flushDestroyed();
        savePrefs(time_.realtime_);
        saveNotice_.show(*this, prefs_->savingProblem());
        return;
    }
    runStartPass();
    runFixedSteps();
    for (std::size_t i = 0; i < updateHooks_.size(); ++i) updateHooks_[i].second();
    walkSteps(kUpdateList, [](Component& c) { c.update(); });
    runDelayedCalls();
    runRoutines(Phase::Update);
    walkSteps(kLateUpdateList, [](Component& c) { c.lateUpdate(); });
    runRoutines(Phase::EndOfFrame);
    flushDestroyed();
    if (!physics_) takeMovedObjects(); // nobody else reads them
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
