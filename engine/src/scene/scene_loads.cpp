#include "scene_loads.hpp"

#include <future>
#include <optional>
#include <utility>

#include "engine/scene/async_operation.hpp"
#include "engine/engine.hpp"
#include "scene_builder.hpp"
#include "scene_tree.hpp"

namespace eng {

class SceneLoad : public AsyncOperation {
public:
    int buildIndex = -1;
    std::future<nlohmann::json> parsing;
    std::optional<nlohmann::json> scene;
};

SceneLoads::~SceneLoads() {
    // Whoever still holds a load's operation must not outlive the read that uses the content folder.
    for (const auto& load : background_)
        if (load->parsing.valid()) load->parsing.wait();
}

int SceneLoads::resolve(std::string_view name) const {
    if (auto index = engine_.content().sceneIndex(name)) return *index;
    engine_.log().error("scene '" + std::string(name) + "' is not in the build list");
    return -1;
}

void SceneLoads::load(std::string_view name) { load(resolve(name)); }

void SceneLoads::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(engine_.content().sceneNames().size())) {
        engine_.log().error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneLoads::loadAsync(std::string_view name) { return loadAsync(resolve(name)); }

std::shared_ptr<AsyncOperation> SceneLoads::loadAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(engine_.content().sceneNames().size())) {
        engine_.log().error("no scene at build index " + std::to_string(buildIndex));
        return load; // never finishes, like a load that hangs
    }
    load->buildIndex = buildIndex;
    const std::string file = engine_.content().sceneFile(buildIndex);
    load->parsing = std::async(std::launch::async, [this, file] { return engine_.content().readJson(file); });
    background_.push_back(load);
    return load;
}

void SceneLoads::switchIfDue() {
    if (pending_ >= 0) {
        const int index = std::exchange(pending_, -1);
        switchTo(index, engine_.content().readJson(engine_.content().sceneFile(index)));
    } else {
        pollBackgroundLoads();
    }
}

void SceneLoads::pollBackgroundLoads() {
    for (auto it = background_.begin(); it != background_.end(); ++it) {
        SceneLoad& load = **it;
        // The file is read on a worker thread while the frame that asked for it runs; the next
        // frame waits for it, so that runs stay the same from one machine to another.
        if (!load.scene) {
            try {
                load.scene = load.parsing.get();
            } catch (...) {
                background_.erase(it);
                throw;
            }
            load.setProgress(0.9f);
        }
        if (load.scene && load.allowSceneActivation) {
            auto keep = *it;
            background_.erase(it);
            switchTo(keep->buildIndex, *keep->scene);
            keep->finish();
            return; // one switch per frame
        }
    }
}

void SceneLoads::switchTo(int buildIndex, const nlohmann::json& scene) {
    const std::string& file = engine_.content().sceneFile(buildIndex);
    SceneBuilder builder(engine_, file);
    auto roots = builder.buildScene(scene); // throws before anything of the current scene is touched
    for (const auto& root : tree_.roots())
        if (!root->survivesSceneLoads()) tree_.destroy(*root);
    tree_.flushDestroyed();
    activeName_ = engine_.content().sceneNames()[static_cast<std::size_t>(buildIndex)];
    activeIndex_ = buildIndex;
    ++loaded_;
    if (auto step = scene.find("fixedTimestep"); step != scene.end() && step->is_number())
        engine_.time().setFixedDeltaTime(step->get<float>());
    engine_.log().info("scene '" + activeName_ + "' loaded");
    tree_.adopt(std::move(roots), nullptr, true);
}

} // namespace eng
