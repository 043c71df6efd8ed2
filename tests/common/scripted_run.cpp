/*
 * Plays an input script in the headless game and gathers state dumps for tests to read. The wanted
 * moments are set first; run() then adds a dump line for each to the script, starts the game, and
 * has a second thread move the finished dumps into memory. Afterwards at() parses single snapshots
 * on demand, and the free functions look up objects, fields and preferences in the parsed JSON.
 * The data folder outlives a run, which is how nextLaunch continues a player's state.
 */
#include "common/scripted_run.hpp"

#include "common/text_files.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace test {

namespace {
// Both the dump lines and the reader take their file names from here, so they must agree: 1.25 s
// gives state-1250ms.json. Times that round to the same millisecond share a name.
std::string timeName(double seconds) {
    std::ostringstream name;
    name << "state-" << std::llround(seconds * 1000) << "ms.json";
    return name.str();
}


std::string lastLines(const std::string& text, std::size_t count) {
    std::size_t from = text.size();
    // Walks back to the newline before the wanted lines: with a count of 1, "a\nb\n" gives
    // "\nb\n". A shorter text comes back whole.
    for (std::size_t lines = 0; from > 0 && lines <= count;)
        if (text[--from] == '\n') ++lines;
    return text.substr(from);
}

std::string readScript(const std::string& scriptName) {
    std::ifstream in(std::filesystem::path(SKYSHIFT_TEST_DATA_DIR) / "e2e" / "scripts" / scriptName);
    if (!in) throw std::runtime_error("no input script " + scriptName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

ScriptedRun::ScriptedRun(const std::string& scriptName) : script_(readScript(scriptName)) {}

// Lines added with addLine go with the old script, while the scene, the seed choice and the data
// folder stay.
void ScriptedRun::nextLaunch(const std::string& scriptName) {
    script_ = readScript(scriptName);
    times_.clear();
    snapshots_.clear();
    parsed_.clear();
    final_ = nullptr;
}

void ScriptedRun::snapshotAt(double seconds) { times_.push_back(seconds); }

void ScriptedRun::snapshotsEvery(double from, double to, double step) {
    // The small margin keeps the last moment when repeated adding overshoots `to` by a rounding
    // error. Rounding to milliseconds clears that error from the stored times.
    for (double t = from; t <= to + 1e-9; t += step) times_.push_back(std::round(t * 1000) / 1000);
}

ProcessResult ScriptedRun::run(double seconds, const std::vector<std::string>& options) {
    // The newline keeps the first dump line apart from a script that does not end with one.
    std::string script = script_ + "\n";
    for (double t : times_) script += std::to_string(t) + " dump \"" + (work_.path() / timeName(t)).string() + "\"\n";
    work_.write("input.txt", script);
    std::vector<std::string> args = {"--headless", "--data-dir", data_.path().string(), "--seconds", std::to_string(seconds),
                                     "--input", (work_.path() / "input.txt").string(), "--dump", (work_.path() / "final.json").string()};
    if (!scene_.empty()) args.insert(args.end(), {"--scene", scene_});
    args.insert(args.end(), options.begin(), options.end());
    // A seed among the options wins, whatever seeded_ says.
    if (std::find(options.begin(), options.end(), "--seed") == options.end() && seeded_)
        args.insert(args.end(), {"--seed", "1"});
    // Snapshots are taken in and out of the folder while the game runs, so a long run at a
    // fine step never holds hundreds of dumps on the disk at once. The game writes each one
    // whole under its name (renamed into place), so a file that is there is complete.
    std::vector<double> pending = times_;
    std::sort(pending.begin(), pending.end());
    // A moment asked for twice has one file, which take() removes; a second entry would hold up
    // the reader until the game ends.
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    auto take = [&](double t) {
        const auto file = work_.path() / timeName(t);
        auto text = readText(file);
        if (!text) return false;
        std::filesystem::remove(file);
        snapshots_[t] = std::move(*text);
        return true;
    };
    std::atomic<bool> ended{false};
    // runSkyshift blocks until the game ends, so collecting needs its own thread. It waits for the
    // earliest pending moment, as the game reaches them in time order.
    std::jthread reader([&] {
        std::size_t next = 0;
        while (!ended.load()) {
            while (next < pending.size() && take(pending[next])) ++next;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One last pass once the game has ended. It tries each remaining moment once, so a dump
        // that was never written does not keep later ones from being read.
        for (; next < pending.size(); ++next) take(pending[next]);
    });
    ProcessResult result = runSkyshift(args);
    ended = true;
    // The reader writes to snapshots_, so it must have finished before anyone reads them.
    reader.join();
    // Parsed snapshots of an earlier run would otherwise be returned for the same moments.
    parsed_.clear();
    final_ = readDump(work_.path() / "final.json", result);
    return result;
}

const nlohmann::json& ScriptedRun::at(double seconds) const {
    for (const auto& [t, text] : snapshots_) {
        // The tolerance takes up rounding in computed times; it is far below the millisecond
        // spacing of snapshotsEvery.
        if (std::abs(t - seconds) >= 1e-6) continue;
        if (auto known = parsed_.find(t); known != parsed_.end()) return known->second;
        // Adding to a std::map moves no other entry, so references handed out earlier stay valid.
        return parsed_[t] = nlohmann::json::parse(text);
    }
    throw std::runtime_error("no snapshot at " + std::to_string(seconds) + " s");
}

std::vector<nlohmann::json> ScriptedRun::analyticsFile() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(data_.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

nlohmann::json readDump(const std::filesystem::path& file, const ProcessResult& run) {
    const auto text = readText(file);
    // A missing dump gives null and does not throw, so a test can still look at the exit code and
    // output.
    if (!text) return nullptr;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("the dump " + file.string() + " does not parse (" + e.what() + "); the game exited with " +
                                 std::to_string(run.exitCode) + ", its error output ending:\n" + lastLines(run.err, 10));
    }
}

const nlohmann::json& objectIn(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump.at("objects"))
        if (o.at("path") == path) return o;
    throw std::runtime_error("no object " + path + " in the dump");
}

const nlohmann::json& fieldsOf(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    for (const auto& c : objectIn(dump, path).at("components"))
        if (c.at("type") == type) return c.at("fields");
    throw std::runtime_error("no " + type + " on " + path + " in the dump");
}

bool isActive(const nlohmann::json& dump, const std::string& path) {
    return objectIn(dump, path).at("activeInHierarchy").get<bool>();
}

// A key that is not set gives null, unlike the lookups above, which throw.
nlohmann::json prefOf(const nlohmann::json& dump, const std::string& key) {
    const auto& prefs = dump.at("prefs");
    return prefs.contains(key) ? prefs.at(key) : nlohmann::json();
}

std::vector<std::pair<std::string, nlohmann::json>> activeAudioSources(const nlohmann::json& dump, const std::string& root) {
    std::vector<std::pair<std::string, nlohmann::json>> sources;
    for (const auto& o : dump.at("objects")) {
        const std::string path = o.at("path");
        // The added slash keeps siblings out: for root /Bike0, /Bike0/Engine matches but /Bike01
        // does not.
        const bool below = path == root || path.rfind(root + "/", 0) == 0;
        if (!below || !o.at("activeInHierarchy").get<bool>()) continue;
        for (const auto& c : o.at("components"))
            if (c.at("type") == "AudioSource") sources.emplace_back(path, c.at("fields"));
    }
    return sources;
}

} // namespace test
