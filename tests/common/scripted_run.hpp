#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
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

    // The snapshot nearest to that moment (of the two around it, the nearer); a moment before the
    // first snapshot or after the last throws. Snapshots are kept as text and parsed when first
    // asked for here; the reference stays valid until the next run.
    const nlohmann::json& at(double seconds) const;
    class Snapshots; // every (moment, snapshot) in order, each parsed for its turn of the loop
    Snapshots snapshots() const;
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
    std::map<double, std::string> snapshots_; // the dumps' text, by moment
    mutable std::map<double, nlohmann::json> parsed_;
    nlohmann::json final_;
};

class ScriptedRun::Snapshots {
public:
    struct Iterator {
        std::map<double, std::string>::const_iterator at;
        std::pair<double, nlohmann::json> operator*() const { return {at->first, nlohmann::json::parse(at->second)}; }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at != other.at; }
    };
    explicit Snapshots(const std::map<double, std::string>& texts) : texts_(&texts) {}
    Iterator begin() const { return {texts_->begin()}; }
    Iterator end() const { return {texts_->end()}; }

private:
    const std::map<double, std::string>* texts_;
};

inline ScriptedRun::Snapshots ScriptedRun::snapshots() const { return Snapshots(snapshots_); }

// Reading a dump: a missing file is null; one that does not parse throws, naming the file and
// what the game said when it ended.
nlohmann::json readDump(const std::filesystem::path& file, const ProcessResult& run);
const nlohmann::json& objectIn(const nlohmann::json& dump, const std::string& path);
const nlohmann::json& fieldsOf(const nlohmann::json& dump, const std::string& path, const std::string& type);
bool isActive(const nlohmann::json& dump, const std::string& path); // active in the hierarchy
nlohmann::json prefOf(const nlohmann::json& dump, const std::string& key);
// The fields of every audio source on objects at or below `root` that are active, by object path.
std::vector<std::pair<std::string, nlohmann::json>> activeAudioSources(const nlohmann::json& dump, const std::string& root);

} // namespace test
