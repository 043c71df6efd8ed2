#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <typeindex>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/application.hpp"
#include "engine/scene/content.hpp"
#include "engine/platform/data_folder_lock.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/main_thread_queue.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/run/quality_settings.hpp"
#include "engine/scene/routine.hpp"
#include "engine/platform/save_notice.hpp"
#include "engine/scene/time.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

struct EngineConfig {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;   // empty: no log file and an in-memory preference store
    bool logToStderr = true;
    std::optional<std::uint32_t> randomSeed; // empty: a new seed each run, from the clock
    std::string version; // the program and its version, the log's first line; empty: not logged
};

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

class SceneLoads;
class SceneTree;
class Scheduler;
class StepLists;

// The host: owns the objects of the loaded scene and of the objects that survive loads,
// runs the frame loop and hands out time, scheduling, the log and the preference store.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    TypeRegistry& types() { return types_; }
    Log& log() { return *log_; }
    PreferenceStore& prefs() { return *prefs_; }
    Content& content() { return content_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    QualitySettings& quality() { return quality_; }
    Application& application() { return application_; }
    float listenerVolume() const { return listenerVolume_; } // global audio volume 0..1
    void setListenerVolume(float volume) { listenerVolume_ = volume; }
    void setPhysics(std::unique_ptr<PhysicsSystem> physics) {
        physics_ = std::move(physics);
        shapesRearranged();
    }
    // Told by the physics system when shapes join, leave or change, so what it answered to
    // turnMovesShapes is asked again.
    void shapesRearranged() { ++shapeArrangement_; }
    PhysicsSystem* physics() { return physics_.get(); }
    const std::filesystem::path& dataDir() const { return config_.dataDir; }
    const std::string& version() const { return config_.version; }
    // False while another game holds the data folder: this one then saves nothing there until
    // it claims the folder (tried once a second).
    bool ownsDataFolder() const { return folderLock_ && folderLock_->held(); }
    // The game's source of chance: seeded from the configuration so that runs repeat, or from
    // the clock so that each run differs. The seed is logged either way.
    std::mt19937& random() { return random_; }
    std::uint32_t randomSeed() const { return randomSeed_; }

    // Services that one part of the program offers another without either knowing the
    // other's type, one instance per type (e.g. what the vehicle kits need from the game).
    template <class T> void setService(std::shared_ptr<T> service) { services_[std::type_index(typeid(T))] = std::move(service); }
    template <class T> T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Work handed over by other threads, run at the start of the next frame.
    MainThreadQueue& mainThread() { return mainThread_; }
    // Work run at the start of every frame before the handed-over work, e.g. to let a worker
    // catch up with the frame's clock so that what it hands over is the same on every run.
    // Returns an id for removeFrameStartHook; a service removes its hook before it goes.
    int addFrameStartHook(std::function<void()> hook);
    void removeFrameStartHook(int id);
    // Work run in the per-frame step, before the components' own, e.g. one loop over many
    // objects that would each cost a call as components. Removed the same way.
    int addUpdateHook(std::function<void()> hook);
    void removeUpdateHook(int id);
    // While suspended (set by a frame-start hook, e.g. while a full-screen ad covers the app)
    // a frame runs only the hooks, the handed-over work and the saving of preferences: game
    // time stands, and no component, delayed call or routine runs.
    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }

    // Objects.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& stored, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& stored); // at the placement stored in the template
    void destroy(GameObject& object);    // at the end of the frame
    void destroy(Component& component);  // at the end of the frame
    void dontDestroyOnLoad(GameObject& object); // marks its root object
    GameObject* find(std::string_view path) const;            // "/Root/Child"
    GameObject* findWithTag(std::string_view tag) const;      // first active object with the tag
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    const std::vector<std::shared_ptr<GameObject>>& roots() const;
    void forEachObject(const std::function<void(GameObject&)>& visit) const; // depth first, roots in order

    // Scenes. Loads take effect at the next frame boundary.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    const std::string& activeSceneName() const;
    int activeSceneIndex() const;
    int scenesLoaded() const; // counts every load, a scene loaded again too

    // One frame of `realSeconds` of real time. Throws ContentError when a scene that is
    // switched to cannot be built; the current scene then stays.
    void step(double realSeconds);

    // The objects whose placement code changed since the last call (still alive), each once
    // and in the order they first moved; a moved object's children moved with it. They are
    // valid until the next object leaves: the physics world reads them at once, around each step.
    const std::vector<GameObject*>& takeMovedObjects();

    // Reports a contact to the enabled components of `receiver`, if it is active.
    void dispatchContact(ContactKind kind, GameObject& receiver, GameObject& other);

    // Used by Component.
    void scheduleCall(Component& target, std::string operation, float seconds);
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);

private:
    friend class GameObject;
    friend class Component;
    // The engine's parts, each with its share of a component's life: the objects in the world
    // (awake, enable, disable, destroy), the step lists (start and the per-frame steps), the
    // scheduler (delayed calls and routines) and the scene loads.
    SceneTree& tree() { return *tree_; }
    StepLists& stepLists() { return *steps_; }

    void runFixedSteps();
    void savePrefs(double now); // also claims the data folder once it is free, and shows why saving fails

    EngineConfig config_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<DataFolderLock> folderLock_; // none without a data folder
    std::unique_ptr<PreferenceStore> prefs_;
    double nextClaim_ = 0.0; // realtime of the next try to claim the data folder
    SaveNotice saveNotice_;
    Content content_;
    TypeRegistry types_;
    Time time_;
    Input input_;
    QualitySettings quality_;
    Application application_;
    MainThreadQueue mainThread_; // before services_: a service's worker may post until it stops
    std::vector<std::pair<int, std::function<void()>>> frameStartHooks_;
    std::vector<std::pair<int, std::function<void()>>> updateHooks_;
    bool suspended_ = false;
    int nextHookId_ = 0;
    float listenerVolume_ = 1.f;
    std::unique_ptr<PhysicsSystem> physics_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
    std::uint32_t randomSeed_;
    std::mt19937 random_;

    std::uint64_t shapeArrangement_ = 1; // counts the physics system's rearrangements
    std::unique_ptr<StepLists> steps_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneTree> tree_;
    std::unique_ptr<SceneLoads> scenes_;
    // Missing references already logged, by the component's sequence (never reused) and field.
    std::set<std::pair<std::uint64_t, std::string>, std::less<>> reportedMissing_;
    bool droppedFixedTime_ = false;
};

} // namespace eng
