/*
 * Builds the engines the benchmarks run on, each over a scratch folder of its own. A GameWorld
 * copies the game's content there, adds extra coins to the copied scene if asked, and only then
 * creates the engine and sets up the game. frame() steps it by a sixtieth of a second and times
 * that, and exit() times the teardown, which the destructor carries out if nobody has done so
 * before.
 */
#include "game_world.hpp"

#include <chrono>
#include <ctime>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "app/register_components.hpp"

namespace bench {

namespace {
using Clock = std::chrono::steady_clock;

eng::EngineConfig quietConfig(const std::filesystem::path& content) {
    eng::EngineConfig config;
    config.contentDir = content;
    config.logToStderr = false;
    return config;
}

// The game's coin without its spin, beside it in the content folder; returns its content path.
std::string makeStillCoin(const std::filesystem::path& content) {
    const std::string spinning = "templates/pickups/Coin.json";
    const std::string still = "templates/pickups/StillCoin.json";
    nlohmann::json coin;
    std::ifstream(content / spinning) >> coin;
    auto& components = coin["components"];
    // erase() returns the element after the removed one, so the iterator moves on by itself only
    // when a component is kept.
    for (auto it = components.begin(); it != components.end();)
        it = (*it)["type"] == "Rotate" ? components.erase(it) : it + 1;
    std::ofstream(content / still) << coin.dump(1);
    return still;
}

// Coins every 4 m on a square grid beside the track, under one root object.
void addCoins(const std::filesystem::path& sceneFile, int count, const std::string& coinTemplate) {
    nlohmann::json scene;
    std::ifstream(sceneFile) >> scene;
    nlohmann::json coins = nlohmann::json::array();
    // Coins per row. Coin 250 falls in column 50 of row 2, at x = 260 and z = 8.
    const int side = 100;
    for (int i = 0; i < count; ++i)
        coins.push_back({{"name", "Coin" + std::to_string(i)},
                         {"template", coinTemplate},
                         {"position", {60 + 4 * (i % side), 1, 4 * (i / side)}}});
    scene["objects"].push_back({{"name", "ExtraCoins"}, {"children", std::move(coins)}});
    std::ofstream(sceneFile) << scene.dump(1);
}
} // namespace

ScratchDir::ScratchDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("skyshift-bench-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // With an error code the removal reports failure instead of throwing, which a destructor must
    // not do; a folder that cannot be removed stays behind.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

BareEngine::BareEngine() : engine_(std::make_unique<eng::Engine>(quietConfig(content_.path()))) {}

GameWorld::GameWorld(Options options) {
    std::filesystem::copy(SKYSHIFT_CONTENT_DIR, content_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    if (options.extraCoins > 0)
        addCoins(content_.path() / "scenes" / (std::string(kGameplayScene) + ".json"), options.extraCoins,
                 options.stillCoins ? makeStillCoin(content_.path()) : "templates/pickups/Coin.json");
    eng::EngineConfig config = quietConfig(content_.path());
    if (options.persistentStore) config.dataDir = data_.path();
    engine_ = std::make_unique<eng::Engine>(config);
    skyshift::setUpGame(*engine_);
}

GameWorld::~GameWorld() {
    if (engine_) exit();
}

void GameWorld::chooseCareer(int level, int vehicle) {
    auto& prefs = engine_->prefs();
    prefs.setString("Mode", "CareerMode");
    prefs.setInt("LEVEL", level);
    prefs.setInt("SELECTEDPlayer", vehicle);
    prefs.flush();
}

namespace {
// Processor time of the calling thread alone: time spent waiting and work done on other threads do
// not count.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
} // namespace

// Returns wall-clock seconds and keeps the processor time of the same step in lastFrameCpu_.
double GameWorld::frame() {
    const double cpuStart = threadCpuSeconds();
    const auto start = Clock::now();
    engine_->step(1.0 / 60.0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    lastFrameCpu_ = threadCpuSeconds() - cpuStart;
    return seconds;
}

// Leaves `engine_` null, so no frame may follow, and the destructor knows not to leave the game a
// second time.
double GameWorld::exit() {
    const auto start = Clock::now();
    skyshift::leaveGame();
    engine_.reset();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace bench
