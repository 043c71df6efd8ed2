#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/headless_world.hpp"
#include "common/run_binary.hpp"

namespace test {

// A headless run of the game on an input script from tests/e2e/scripts, with snapshots of the
// state taken at chosen moments through the script's "dump" lines.
class ScriptedRun {
public:
    explicit ScriptedRun(const std::string& scriptName); // a file in tests/e2e/scripts
    void snapshotAt(double seconds);
    void addLine(const std::string& line) { script_ += "\n" + line; } // one more script line
    void snapshotsEvery(double from, double to, double step);
    // Runs `seconds` of simulated time with the given extra options (--set ..., --fps ...).
    // Runs repeat: "--seed 1" is passed unless the options give a seed or unseeded() was called.
    ProcessResult run(double seconds, const std::vector<std::string>& options);
    void unseeded() { seeded_ = false; } // chance seeded from the clock, as a player's launch
    void fromSplash() { scene_.clear(); } // start as a player's launch does, in the splash
    // The next run() plays this script on the same data folder, as the player's next launch;
    // the snapshot times and snapshots of the last run are dropped.
    void nextLaunch(const std::string& scriptName);

    const nlohmann::json& at(double seconds) const; // the snapshot taken at that moment
    const std::map<double, nlohmann::json>& snapshots() const { return snapshots_; }
    const nlohmann::json& final() const { return final_; }
    std::vector<nlohmann::json> analyticsFile() const; // every line of analytics.jsonl
    const std::filesystem::path& dataDir() const { return data_.path(); }

private:
    std::string script_;
    std::string scene_ = "For AI Testing";
    bool seeded_ = true;
    std::vector<double> times_;
    TempDir data_;
    TempDir work_;
    std::map<double, nlohmann::json> snapshots_;
    nlohmann::json final_;
};

// Reading a dump.
const nlohmann::json& objectIn(const nlohmann::json& dump, const std::string& path);
const nlohmann::json& fieldsOf(const nlohmann::json& dump, const std::string& path, const std::string& type);
bool isActive(const nlohmann::json& dump, const std::string& path); // active in the hierarchy
nlohmann::json prefOf(const nlohmann::json& dump, const std::string& key);
// The fields of every audio source on objects at or below `root` that are active, by object path.
std::vector<std::pair<std::string, nlohmann::json>> activeAudioSources(const nlohmann::json& dump, const std::string& root);

} // namespace test
