#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input_script.hpp"
#include "engine/preference_store.hpp"

namespace eng {

class Engine;

// What a player did in one run, enough to play it again: the launch (game version, content,
// seed, first scene, the stored preferences it started from), then per frame its time step and
// the player's actions before it (input-script verbs), and the results the game reported.
struct RunRecording {
    static constexpr int kFormatVersion = 1;
    struct Frame {
        double seconds = 0.0;
        std::vector<ScriptAction> actions; // performed before the frame's step, in order
    };
    std::string gameVersion;
    std::string contentHash;
    std::uint32_t seed = 0;
    std::string firstScene; // a scene name, or "" for build index 0
    std::vector<PreferenceStore::Entry> prefs;
    std::vector<Frame> frames;
    std::vector<std::string> results; // one line per level ended, as the game tells it
};

class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string formatRecording(const RunRecording& recording);
// Throws RecordingError with one line naming `name` and what is wrong with it.
RunRecording parseRecording(std::string_view text, const std::string& name);
RunRecording readRecording(const std::filesystem::path& file); // at most 16 MB

// A hash of every file of the content folder (names and bytes), as hex text.
std::string hashContent(const std::filesystem::path& contentDir);

// Removes the oldest replay files ("*.skyreplay", by time of last change, then name) directly in
// `folder` until at most `keep` are left; other files stay. Returns the files removed.
std::vector<std::filesystem::path> removeOldReplays(const std::filesystem::path& folder, std::size_t keep);

// The running content's hashContent(), worked out once by the program for whatever keeps files
// that are only good for this content (replays, ghosts).
struct ContentHash {
    std::string hex;
};

// The engine's service that records a run while it plays. Runners mark the time in which they
// hand the player's input to the game with a PlayerTurn; what buttons, sliders and swipes are
// made to do in that time is noted (not what they do in turn), and the named inputs held are
// compared at the start of each frame.
class RunRecorder {
public:
    // Saves to `file` (atomically) whenever a result is added and on save().
    RunRecorder(Engine& engine, RunRecording launch, std::filesystem::path file);

    class PlayerTurn {
    public:
        explicit PlayerTurn(Engine& engine);
        ~PlayerTurn();
        PlayerTurn(const PlayerTurn&) = delete;
        PlayerTurn& operator=(const PlayerTurn&) = delete;

    private:
        RunRecorder* recorder_;
    };

    // A player's action on the interface. Returns whether it was noted; while the returned
    // guard lives, actions it causes are not noted again.
    class Noting {
    public:
        explicit Noting(RunRecorder* recorder) : recorder_(recorder) {}
        ~Noting();
        Noting(Noting&& other) noexcept : recorder_(std::exchange(other.recorder_, nullptr)) {}
        Noting(const Noting&) = delete;

    private:
        RunRecorder* recorder_;
    };
    static Noting note(Engine& engine, std::string verb, std::vector<std::string> args);

    void frameStarts(double seconds); // the engine calls it first in every step
    void addResult(std::string line);
    void keep() { keep_ = true; } // the run is worth saving even without a result (a level was entered)
    void save(); // a run that entered no level is not kept
    const RunRecording& recording() const { return recording_; }

private:
    Engine& engine_;
    RunRecording recording_;
    std::filesystem::path file_;
    std::vector<ScriptAction> pending_;
    // The named inputs at the last frame: those held fully, and those held partly with amounts.
    std::set<std::string, std::less<>> held_;
    std::map<std::string, float, std::less<>> amounts_;
    bool keep_ = false;
    int turns_ = 0;
    int muted_ = 0;
};

// The results a run reported, for a replay to compare with its recording's.
struct RunResults {
    std::vector<std::string> lines;
};

// What the player did before one recorded frame's step, done again.
void performRecordedActions(Engine& engine, const RunRecording::Frame& frame, const std::string& name);

// Plays `recording` on `engine` (already set up with its seed and preferences, its first scene
// asked for): each frame's actions, then its step. Stops early when the game quits.
// `afterFrame`, when set, hears each frame's length after its step (a sound recording).
void playRecording(Engine& engine, const RunRecording& recording, const std::string& name,
                   const std::function<void(double seconds)>& afterFrame = {});

} // namespace eng
