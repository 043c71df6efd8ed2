#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.hpp"

namespace bench {

// A scratch folder removed when it goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An engine on an empty content folder, quiet, with the store in memory.
class BareEngine {
public:
    BareEngine();
    eng::Engine& engine() { return *engine_; }

private:
    ScratchDir content_;
    std::unique_ptr<eng::Engine> engine_;
    double lastFrameCpu_ = 0.0;
};

// The game on a copy of the project's content, its gameplay scene optionally holding extra
// coins in a grid beside the track (the game's coin, or the same coin standing still).
class GameWorld {
public:
    struct Options {
        int extraCoins = 0;
        bool stillCoins = false;      // extra coins without the spin of the game's coin
        bool persistentStore = false; // the store on disk, as the game keeps it
    };
    explicit GameWorld(Options options);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    eng::Engine& engine() { return *engine_; }
    const std::filesystem::path& contentDir() const { return content_.path(); }

    // Career mode on a layout with a vehicle, as a player starts it from the menu.
    void chooseCareer(int level = 2, int vehicle = 1);
    // Steps one 60 Hz frame; returns the seconds it took.
    double frame();
    // The processor time the last frame took on this thread: its wall-clock time without the
    // moments the machine ran something else.
    double lastFrameCpu() const { return lastFrameCpu_; }
    // Leaves the game and tears the engine down; returns the seconds it took.
    double exit();

private:
    ScratchDir content_;
    ScratchDir data_;
    std::unique_ptr<eng::Engine> engine_;
    double lastFrameCpu_ = 0.0;
};

inline const char* kGameplayScene = "For AI Testing";
inline const char* kMenuScene = "MenuScene";

} // namespace bench
