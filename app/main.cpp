// The Skyshift executable: reads the command line, starts the engine with every game
// component registered, and runs the game.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/installed_data.hpp"
#include "app/register_components.hpp"
#include "app/version.hpp"
#include "app/setting_assignment.hpp"
#include "autopilot/Autopilot.hpp"
#include "core/PrefsManager.hpp"
#include "play/GhostRider.hpp"
#include "engine/engine.hpp"
#include "engine/headless_runner.hpp"
#include "engine/run_recording.hpp"
#include "engine/utf8.hpp"
#include "engine/render/windowed_runner.hpp"
#include "engine/sound/audio_output.hpp"
#include "engine/web_request.hpp"
#include "engine/world_dump.hpp"

namespace {

// What the shell sees: a refused command line and a content problem have their own codes, while
// other failures, among them a replay that ends differently, share 1.
enum ExitCode { kCompleted = 0, kFailure = 1, kBadCommandLine = 2, kContentError = 3 };

constexpr std::size_t kReplaysKept = 50; // in the data folder's replays/, the newest

// The command line as given. An empty string or optional stands for an option left out, and the
// other initial values are the defaults that parsing leaves in place.
struct Options {
    bool headless = false;
    std::string dataDir;
    std::string contentDir; // empty: the installed content, found beside the program
    std::string scene;
    std::vector<std::string> sets;
    std::optional<long long> frames;
    std::optional<double> seconds;
    double fps = 60.0;
    std::string input;
    std::string dump;
    std::string watch;
    std::optional<std::string> seed;
    std::string screenshot;
    std::string audioOut;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool fpsGiven = false;
    bool autopilot = false;
    bool autopilotNext = false;
    float autopilotThrottle = 1.f;
    double maxFps = 0.0;
    std::string replay;
};

// The first non-empty choice wins: the option, then the three environment variables in this order,
// then a folder under the current directory. A variable set to nothing counts as unset. With only
// HOME=/h set, the result is /h/.local/share/skyshift.
std::filesystem::path dataFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("SKYSHIFT_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "skyshift";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "skyshift";
    return std::filesystem::current_path() / "skyshift-data";
}

// For what the user can correct on the command line; main() turns it into exit code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Kept apart from eng::ContentError, which tells of a fault in a known folder: here no folder was
// found at all. Both end in exit code 3, with different wording.
struct NoContentFolder : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every "--set" of the command line, checked before any is stored.
std::vector<skyshift::SettingAssignment> parseSettings(const std::vector<std::string>& sets) {
    std::vector<skyshift::SettingAssignment> settings;
    for (const auto& text : sets) {
        // Left as invalid_argument, a malformed setting would reach main()'s general handler and
        // exit with 1; as a UsageError it exits with 2.
        try {
            settings.push_back(skyshift::parseSettingAssignment(text));
        } catch (const std::invalid_argument& e) {
            throw UsageError(e.what());
        }
    }
    return settings;
}

// Stores the settings and saves them at once: a run whose settings cannot be kept says so
// instead of playing on with them in memory only.
void storeSettings(eng::PreferenceStore& prefs, const std::vector<skyshift::SettingAssignment>& settings) {
    // Without --set nothing is checked, so a store that cannot persist does not stop an ordinary
    // run here.
    if (settings.empty()) return;
    for (const auto& setting : settings) skyshift::store(prefs, setting);
    // Whether the flush worked is read from the store's state afterwards: it must be persistent
    // and have nothing left unsaved.
    prefs.flush();
    if (!prefs.isPersistent() || prefs.hasUnsavedChanges())
        throw std::runtime_error("--set: the settings cannot be stored in " +
                                 (prefs.file().empty() ? std::string("the data folder") : prefs.file().string()) +
                                 " (the log says why); nothing more is run");
}

// The content folder's build list and the scene asked for, before the data folder is touched.
void checkContent(const std::filesystem::path& contentDir, const Options& options) {
    const std::filesystem::path buildList = contentDir / "build.json";
    std::error_code ec;
    // Tested before the content is opened, so that a wrong folder gets a message saying what a
    // content folder needs.
    if (!std::filesystem::is_regular_file(buildList, ec))
        throw eng::ContentError(buildList.string(), "", "", "missing: a content folder needs its list of scenes");
    // Opened only to look the scene up and dropped on return; the engine is later given the
    // folder's path, not this object.
    const eng::Content content(contentDir);
    if (!options.scene.empty() && !content.sceneIndex(options.scene))
        throw UsageError("--scene: no scene named '" + eng::withReplacementCharacters(options.scene) + "' in " +
                         buildList.string());
}

// "--seed N": a whole number that fits the generator's 32-bit seed.
std::optional<std::uint32_t> parseSeed(const std::optional<std::string>& given) {
    if (!given) return std::nullopt;
    const std::string& text = *given;
    std::uint32_t seed = 0;
    // For an unsigned type from_chars accepts no sign and no leading blank, and it reports
    // overflow, so "-1", " 7" and "4294967296" all fail. "12x" yields 12 without an error and is
    // caught by the comparison of `end`.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size())
        throw UsageError("--seed expects a whole number from 0 to 4294967295, got '" + text + "'");
    return seed;
}

void writeDump(eng::Engine& engine, const std::string& target) {
    if (target == "-") {
        // The flush pushes the text out before the stream is tested; otherwise a write error could
        // stay hidden in the buffer.
        std::cout << eng::dumpText(engine, 2) << "\n" << std::flush;
        if (!std::cout) throw std::runtime_error("cannot write the dump to standard output");
        return;
    }
    // The reason for a failure comes back as text, and an empty text means success.
    const std::string failed = eng::writeDumpFile(engine, target, 2);
    if (!failed.empty()) throw std::runtime_error("the dump is not written: " + failed);
}

// Whether `file` can be written, without leaving an empty file behind when the run fails.
bool canWrite(const std::string& file) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    // Append mode creates a missing file but leaves the content of an existing one alone, so an
    // earlier result survives if the run is refused after this test.
    const bool opened = static_cast<bool>(std::ofstream(file, std::ios::app));
    // Saved at once, because remove() below may change errno, and put back before returning: the
    // callers build their message from it with strerror().
    const int error = errno;
    // Only a file that this test itself created is removed.
    if (opened && !existed) std::filesystem::remove(file, ec);
    errno = error;
    return opened;
}

// Numbers CLI11 lets through (nan, huge rates) and a dump file that cannot be opened are
// refused before anything runs.
void checkRun(const Options& options) {
    constexpr double kFastestFps = 1000, kLongestSeconds = 1e6;
    constexpr long long kMostFrames = 1'000'000'000;
    // NaN makes every comparison false, so the range tests alone would let it pass; isfinite()
    // stops it.
    if (!std::isfinite(options.fps) || options.fps <= 0 || options.fps > kFastestFps)
        throw UsageError("--fps expects frames per second above 0 and up to 1000, got " + std::to_string(options.fps));
    // Zero is accepted here and for --frames, unlike for the rate above, which must be positive.
    if (options.seconds && (!std::isfinite(*options.seconds) || *options.seconds < 0 || *options.seconds > kLongestSeconds))
        throw UsageError("--seconds expects 0 to 1000000 seconds, got " + std::to_string(*options.seconds));
    if (!std::isfinite(options.autopilotThrottle) || options.autopilotThrottle <= 0.f || options.autopilotThrottle > 1.f)
        throw UsageError("--autopilot-throttle expects a share above 0 and up to 1, got " + std::to_string(options.autopilotThrottle));
    if (options.frames && (*options.frames < 0 || *options.frames > kMostFrames))
        throw UsageError("--frames expects 0 to 1000000000 frames, got " + std::to_string(*options.frames));
    // The output files come after the numbers, because trying them touches the disk. "-" means
    // standard output and has no file to try.
    if (!options.dump.empty() && options.dump != "-" && !canWrite(options.dump))
        throw UsageError("--dump: cannot write " + options.dump + ": " + std::strerror(errno));
    if (!options.audioOut.empty() && !canWrite(options.audioOut))
        throw UsageError("--audio-out: cannot write " + options.audioOut + ": " + std::strerror(errno));
    if (!options.screenshot.empty() && !canWrite(options.screenshot))
        throw UsageError("--screenshot: cannot write " + options.screenshot + ": " + std::strerror(errno));
}

// The content folder given, else the one found where the game is installed.
std::filesystem::path contentFolder(const std::string& given) {
    // A folder given by name is returned as it is; checkContent() looks for its build list
    // afterwards.
    if (!given.empty()) return given;
    const auto search = skyshift::findContent(skyshift::runningExecutable(), skyshift::xdgDataDirs(std::getenv("XDG_DATA_DIRS")));
    if (!search.found)
        throw NoContentFolder("no content folder (one holding build.json) in " + search.searchedText() +
                              "; name one with --content DIR");
    return *search.found;
}

std::filesystem::path interfaceFont(eng::Log& log) {
    const auto search = skyshift::findFont(skyshift::runningExecutable(), skyshift::xdgDataDirs(std::getenv("XDG_DATA_DIRS")));
    // A missing font does not stop the game: the warning names the places tried and an empty path
    // goes on to the window.
    if (!search.found) log.warning("no interface font in " + search.searchedText() + ": the interface uses ImGui's own font");
    return search.found.value_or(std::filesystem::path());
}

// A replay that this game cannot play as it was recorded is refused before anything runs.
eng::RunRecording readReplay(const std::string& file, const std::filesystem::path& contentDir) {
    eng::RunRecording recording = eng::readRecording(file);
    // The version is compared first, which spares hashing the content for a recording that is
    // refused anyway. Both must match exactly, since other code or content could lead the same
    // inputs to another result.
    if (recording.gameVersion != skyshift::versionText())
        throw eng::RecordingError(file + ": recorded by " + eng::withReplacementCharacters(recording.gameVersion) +
                                  ", this is " + skyshift::versionText());
    if (recording.contentHash != eng::hashContent(contentDir))
        throw eng::RecordingError(file + ": recorded on other content (hash " + eng::withReplacementCharacters(recording.contentHash) +
                                  ", this content " + eng::hashContent(contentDir) + ")");
    return recording;
}

std::filesystem::path replayFileName(const std::filesystem::path& dataDir) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "%Y-%m-%d-%H%M%S", &local);
    std::filesystem::path file = dataDir / "replays" / (std::string(name) + ".skyreplay");
    // The name is exact to the second, so launches within one second would collide: the first gets
    // the plain name, the next "-2", then "-3".
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = dataDir / "replays" / (std::string(name) + "-" + std::to_string(n) + ".skyreplay");
    return file;
}

void storeRecordedPrefs(eng::PreferenceStore& prefs, const eng::RunRecording& recording) {
    // Each value goes back under the type it was recorded with. What is neither int nor float must
    // be a string, or std::get throws.
    for (const auto& entry : recording.prefs) {
        if (const int* i = std::get_if<int>(&entry.value)) prefs.setInt(entry.key, *i);
        else if (const float* f = std::get_if<float>(&entry.value)) prefs.setFloat(entry.key, *f);
        else prefs.setString(entry.key, std::get<std::string>(entry.value));
    }
}

// The verdict of a replay: the same results as recorded, in the same order.
int replayVerdict(eng::Engine& engine, const std::string& file, const eng::RunRecording& recording) {
    // Needs the RunResults service, which run() sets before the first scene of a replay loads;
    // without it this would dereference null.
    const auto& replayed = engine.service<eng::RunResults>()->lines;
    const auto joined = [](const std::vector<std::string>& lines) {
        std::string text;
        // The separator is added only once there is text, and an empty list gets words of its own,
        // so that the message never ends in a blank.
        for (const auto& line : lines) text += (text.empty() ? "" : "; ") + line;
        return text.empty() ? std::string("no level ended") : text;
    };
    // Compares whole lists: a missing, extra or reordered line makes the result different.
    if (replayed == recording.results) {
        std::cerr << "replay " << file << ": the same result: " << joined(replayed) << "\n";
        return kCompleted;
    }
    std::cerr << "replay " << file << ": a different result: recorded " << joined(recording.results) << ", replayed "
              << joined(replayed) << "\n";
    return kFailure;
}

// Combines the options with what run() has prepared for either kind of run. Call it after the
// sound is opened, because `run.afterFrame` is copied here and a callback set later would not
// reach the window.
eng::WindowedRun windowedRun(const Options& options, eng::Engine& engine, const eng::HeadlessRun& run) {
    eng::WindowedRun windowed;
    windowed.width = options.width;
    windowed.height = options.height;
    windowed.fullscreen = options.fullscreen;
    windowed.frameCap = options.maxFps;
    // Only a rate that was asked for fixes the time step; the default of 60 is not passed on to
    // the window.
    if (options.fpsGiven) windowed.fixedFramesPerSecond = options.fps;
    windowed.frames = options.frames;
    windowed.seconds = options.seconds; // none: until the window is closed
    windowed.actions = run.actions;
    windowed.inputFile = run.inputFile;
    windowed.screenshot = options.screenshot;
    windowed.fontFile = interfaceFont(engine.log());
    windowed.afterFrame = run.afterFrame;
    return windowed;
}

// The whole command line is checked before anything is stored: a refused run changes nothing.
int run(const Options& options) {
    checkRun(options);
    eng::HeadlessRun run;
    run.framesPerSecond = options.fps;
    run.frames = options.frames;
    run.seconds = options.seconds;
    run.watchTag = options.watch;
    // The default of 30 seconds goes into `run` alone. `options.seconds` stays empty, and since
    // the window takes its limits from the options, it is not cut off after 30 seconds.
    if (!run.frames && !run.seconds) run.seconds = 30.0;
    if (!options.input.empty()) {
        // A faulty script is reported as a bad command line, exit code 2, rather than as a failed
        // run.
        try {
            run.actions = eng::readInputScript(options.input);
        } catch (const eng::InputScriptError& e) {
            throw UsageError(e.what());
        }
        run.inputFile = options.input;
    }

    // The seed and the settings are parsed even when a replay will ignore them, so a malformed
    // value is refused in either case.
    const std::optional<std::uint32_t> seed = parseSeed(options.seed);
    const std::vector<skyshift::SettingAssignment> settings = parseSettings(options.sets);
    const std::filesystem::path contentDir = contentFolder(options.contentDir);
    checkContent(contentDir, options);

    std::optional<eng::RunRecording> replay;
    if (!options.replay.empty()) replay = readReplay(options.replay, contentDir);

    eng::EngineConfig config;
    config.contentDir = contentDir;
    config.version = skyshift::versionText();
    // A replay plays on the progress it recorded, in memory: nothing stored changes.
    config.dataDir = replay ? std::filesystem::path() : dataFolder(options.dataDir);
    // A replay takes its recorded seed over --seed. With neither, the empty optional leaves the
    // choice to the engine.
    config.randomSeed = replay ? std::optional<std::uint32_t>(replay->seed) : seed;
    eng::Engine engine(config);
    engine.log().info("content folder " + config.contentDir.string());
    const std::string contentHash = eng::hashContent(contentDir);
    // Offers the hash to other code through the engine's services; the same text goes into this
    // launch's recording below.
    engine.setService(std::make_shared<eng::ContentHash>(eng::ContentHash{contentHash}));
    skyshift::setUpGame(engine);
    if (options.autopilot) {
        skyshift::Autopilot::install(engine, {.pressNext = options.autopilotNext, .throttle = options.autopilotThrottle});
        engine.setService(std::make_shared<AutopilotGhosts>());
    }
    // Headless runs repeat: a download ends within its first poll (bounded by its time-outs).
    // A windowed run polls without waiting, so a slow server never holds a frame.
    if (auto* web = engine.service<eng::WebLimits>()) web->finishInFirstPoll = options.headless;
    // A destructor calls leaveGame() on every way out of this function, exceptions included.
    // Declared after the engine, the object is destroyed before it, so the engine still exists at
    // that moment.
    struct Leave {
        ~Leave() { skyshift::leaveGame(); }
    } leave;

    // Sound: the recording when asked for, else the device in the window; headless runs are silent.
    std::unique_ptr<eng::AudioOutput> sound;
    // A recording takes precedence over the device, also in the window. Both branches below call
    // this before their first scene loads and before windowedRun() copies the callback.
    const auto openSound = [&] {
        if (!options.audioOut.empty()) sound = eng::AudioOutput::openRecording(engine, options.audioOut);
        else if (!options.headless) sound = eng::AudioOutput::openDevice(engine);
        // The callback refers to the local `sound` rather than owning it, so it may be called only
        // while this function runs. With no output, `afterFrame` stays empty.
        if (sound) run.afterFrame = [&sound](double seconds) { sound->afterFrame(seconds); };
    };

    // A replay returns from this block, so it never reaches the storing of --set, the scene asked
    // for or the recorder further down.
    if (replay) {
        // A replay in the window has to repeat as well, so this overrides the value derived from
        // --headless above.
        if (auto* web = engine.service<eng::WebLimits>()) web->finishInFirstPoll = true;
        // Put in place before the first scene loads, so that the game starts from the recorded
        // progress.
        storeRecordedPrefs(engine.prefs(), *replay);
        engine.setService(std::make_shared<eng::RunResults>());
        openSound();
        // An empty name stands for the first scene of the build list, as in an ordinary launch,
        // which records `options.scene` unchanged.
        if (replay->firstScene.empty()) engine.loadScene(0);
        else engine.loadScene(replay->firstScene);
        if (options.headless) {
            eng::playRecording(engine, *replay, options.replay, run.afterFrame);
        } else {
            eng::WindowedRun windowed = windowedRun(options, engine, run);
            // Points into the local `replay`, which lives until after runWindowed() has returned.
            windowed.replay = &*replay;
            windowed.replayName = options.replay;
            eng::runWindowed(engine, windowed);
        }
        // Written before the verdict, so that a replay with a different result still leaves its
        // final state for comparison.
        if (!options.dump.empty()) writeDump(engine, options.dump);
        return replayVerdict(engine, options.replay, *replay);
    }

    // Stands after the replay block, so that a replay stores nothing, and before the preferences
    // are copied into the recording, so that the values of --set belong to the recorded starting
    // point.
    storeSettings(engine.prefs(), settings);

    // What the player does is recorded, to be played again with --replay; the autopilot's
    // runs are not the player's.
    std::shared_ptr<eng::RunRecorder> recorder;
    if (!options.autopilot) {
        eng::RunRecording launch;
        launch.gameVersion = skyshift::versionText();
        launch.contentHash = contentHash;
        // Asks the engine for the seed in use, since --seed may have been left out; without it the
        // run could not be repeated.
        launch.seed = engine.randomSeed();
        launch.firstScene = options.scene;
        // The starting progress, taken before any scene has loaded and could change it.
        launch.prefs = engine.prefs().entries();
        // One replay per launch that rides: the oldest go, leaving room for this launch's, so
        // that the folder does not grow forever.
        if (engine.ownsDataFolder()) {
            // Removes down to 49, so that with the file of this launch the folder holds at most
            // 50.
            const auto removed = eng::removeOldReplays(config.dataDir / "replays", kReplaysKept - 1);
            if (!removed.empty())
                engine.log().info("replays: the " + std::to_string(removed.size()) + " oldest removed, at most " +
                                  std::to_string(kReplaysKept) + " are kept");
        }
        // `launch` is moved from here and must not be read afterwards. The file name is chosen
        // now, so it carries the time of the launch, not of the end.
        recorder = std::make_shared<eng::RunRecorder>(engine, std::move(launch), replayFileName(config.dataDir));
        engine.setService(recorder);
    }
    // Saves from a destructor, so a run that ends in an exception still keeps what was recorded up
    // to then. Declared last, it runs first: before the sound closes, leaveGame() is called and
    // the engine goes. With --autopilot the pointer is null and nothing is saved.
    struct SaveRecording {
        eng::RunRecorder* recorder;
        ~SaveRecording() {
            if (recorder) recorder->save();
        }
    } saveRecording{recorder.get()};

    openSound();

    if (options.scene.empty()) engine.loadScene(0);
    else engine.loadScene(options.scene);
    if (options.headless) {
        // Takes its limits from `run`, including the default of 30 seconds, so it ends by itself.
        eng::runHeadless(engine, run);
    } else {
        eng::runWindowed(engine, windowedRun(options, engine, run));
    }
    // Needs the engine as the run left it. A failure throws and gives exit code 1 although the
    // game itself ran to its end; the recording is saved all the same.
    if (!options.dump.empty()) writeDump(engine, options.dump);
    return kCompleted;
}

} // namespace

// Binds each option to a field of `options`, parses, and leaves the rest to run(). What run()
// throws is turned into a message on standard error and an exit code here, so nothing below needs
// to end the process itself.
int main(int argc, char** argv) {
    CLI::App app{"Skyshift: ride a motorbike that opens its wings and flies."};
    Options options;
    app.add_flag("--headless", options.headless, "Run without window or sound at a fixed frame rate, as fast as possible");
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the stored progress and the log (default: $SKYSHIFT_DATA_DIR, "
                   "$XDG_DATA_HOME/skyshift or ~/.local/share/skyshift)");
    app.set_version_flag("--version", skyshift::versionText(), "Print the version and the commit it was built from, then exit");
    app.add_option("--content", options.contentDir,
                   "Content folder to load (default: the installed one, <prefix>/share/skyshift/content)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--scene", options.scene, "Start in this scene instead of the splash");
    app.add_option("--set", options.sets, "KEY=VALUE: store a preference before the first scene loads (repeatable)");
    // The pointer is kept so that --seconds can exclude this option: giving both is a parse error.
    auto* frames = app.add_option("--frames", options.frames, "Frames to run, then exit")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", options.seconds, "Simulated seconds to run, then exit (default 30)")
        ->check(CLI::NonNegativeNumber)
        ->excludes(frames);
    app.add_option("--fps", options.fps, "Simulated frames per second (default 60)")->check(CLI::PositiveNumber);
    app.add_option("--input", options.input, "Timed input script: '<seconds> <verb> <arguments>' per line")
        ->check(CLI::ExistingFile);
    app.add_option("--watch", options.watch, "TAG: once per simulated second, log where the first object with the tag is");
    app.add_option("--seed", options.seed, "N: seed the game's chance so that the run repeats (default: from the clock)");
    app.add_option("--replay", options.replay,
                   "FILE: play a recorded run again (in the window, or with --headless) and say whether it reached the same result; exit 0 only then");
    app.add_option("--dump", options.dump, "Write the final state as JSON to FILE, or - for standard output");
    app.add_option("--screenshot", options.screenshot, "FILE: write a PNG of the window's last frame (not with --headless)");
    app.add_option("--audio-out", options.audioOut,
                   "FILE: record the game's sound to a WAV file, frame by frame (also with --headless)");
    app.add_option("--width", options.width, "Window width in points (default 1280)")->check(CLI::Range(320, 16384));
    app.add_option("--height", options.height, "Window height in points (default 720)")->check(CLI::Range(200, 16384));
    app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen (F11 switches)");
    app.add_flag("--autopilot", options.autopilot, "Play the level through the player's inputs, as a player would");
    app.add_flag("--autopilot-next", options.autopilotNext,
                 "With --autopilot: press next on the level-complete screen and play on through the career")
        ->needs("--autopilot");
    app.add_option("--autopilot-throttle", options.autopilotThrottle,
                   "SHARE: with --autopilot, hold the throttle this far open on the ground (above 0, up to 1; default 1)")
        ->needs("--autopilot");
    app.add_option("--max-fps", options.maxFps, "HZ: draw at most this many frames per second (default: the stored frameCap, 0 = no cap)")
        ->check(CLI::Range(1.0, 1000.0));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive here too, because CLI11 reports them by throwing. exit()
        // prints the text and returns 0 for those; its various error codes are folded into 2.
        const int code = app.exit(e);
        return code == 0 ? kCompleted : kBadCommandLine;
    }
    // Counted, because the value alone cannot tell a given 60 from the default.
    options.fpsGiven = app.count("--fps") > 0;
    // Refused before run(), so that checkRun() does not try the file for a picture that could not
    // be taken.
    if (options.headless && !options.screenshot.empty()) {
        std::cerr << "skyshift: --screenshot needs the window: leave out --headless\n";
        return kBadCommandLine;
    }
    // The order of the handlers matters: UsageError and NoContentFolder are runtime_errors, so a
    // handler for std::exception placed first would catch them and turn exit codes 2 and 3 into 1.
    try {
        return run(options);
    } catch (const UsageError& e) {
        std::cerr << "skyshift: " << e.what() << "\n";
        return kBadCommandLine;
    } catch (const eng::WindowError& e) {
        std::cerr << "skyshift: " << e.what() << "\n";
        return kFailure;
    } catch (const NoContentFolder& e) {
        std::cerr << "skyshift: " << e.what() << "\n";
        return kContentError;
    } catch (const eng::ContentError& e) {
        std::cerr << "skyshift: content error: " << e.what() << "\n";
        return kContentError;
    } catch (const std::exception& e) {
        std::cerr << "skyshift: " << e.what() << "\n";
        return kFailure;
    }
}
