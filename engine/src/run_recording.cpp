/*
 * Records a player's run as text and plays it back. note() and frameStarts() gather actions in
 * pending_, and frameStarts() closes each frame with its step length; save() writes the result
 * through formatRecording(). readRecording() and parseRecording() turn the text back, refusing
 * text that is cut off or holds unknown lines, and playRecording() performs each frame's actions
 * before stepping the engine by the recorded length. hashContent() identifies the content a run
 * was made with, and removeOldReplays() limits how many files stay.
 */
#include "engine/run_recording.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/ads/ads_sdk.hpp"
#include "engine/atomic_file.hpp"
#include "engine/engine.hpp"
#include "engine/ui.hpp"
#include "engine/utf8.hpp"

namespace eng {

namespace {

constexpr std::string_view kMagic = "skyshift-replay";
constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

// Gives the shortest text that reads back as the same double, whatever the locale, so step lengths
// survive the round trip exactly.
std::string number(double value) {
    char buffer[40];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// A token as the file holds it: bare when it has no blank, quote or backslash, else quoted.
std::string token(std::string_view text) {
    // Empty text needs quotes or it would vanish between the blanks, and a lone "|" would read as
    // a separator.
    const bool bare = !text.empty() && text != "|" && text.find_first_of(" \t\"\\\n\r#") == std::string_view::npos;
    if (bare) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // The line break must be escaped, because parseRecording() cuts the text at each one
        // before it looks at quotes.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Tokens of a line; a "|" written in quotes is an argument, a bare one separates actions.
constexpr std::string_view kSeparator = "\x01|";

// Splits at blanks. A quote counts only at the start of a token; inside a bare one it is an
// ordinary character. Quoted text may be empty or hold blanks: axis "move x" 0.5 gives three
// tokens. The caller's place in the file, where, goes in front of error messages.
std::vector<std::string> tokens(std::string_view line, const std::string& where) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string t;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= line.size()) break;
                    const char e = line[i++];
                    t += e == 'n' ? '\n' : e;
                } else {
                    t += c;
                }
            }
            if (!closed) throw RecordingError(where + ": a quoted text is not closed");
        } else {
            while (i < line.size() && line[i] != ' ') t += line[i++];
            // The mark makes a bare separator differ from a quoted "|", which stays a single
            // character.
            if (t == "|") t = kSeparator;
        }
        out.push_back(std::move(t));
    }
    return out;
}

double parseDouble(const std::string& text, const std::string& where, const char* what) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars() stops at the first character it cannot use, so the end is compared to refuse
    // "1.5x". It also accepts inf and nan, which isfinite() rules out.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw RecordingError(where + ": " + what + " is not a number: '" + withReplacementCharacters(text) + "'");
    return value;
}

long long parseInteger(const std::string& text, const std::string& where, const char* what, long long lowest, long long highest) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        throw RecordingError(where + ": " + what + " is not a whole number from " + std::to_string(lowest) + " to " +
                             std::to_string(highest) + ": '" + withReplacementCharacters(text) + "'");
    return value;
}

// The verbs a recording may hold, with their argument counts; nothing else is performed.
struct Shape {
    std::size_t minArgs, maxArgs;
};
// "closead" and "swipe" are carried out by performRecordedActions() itself, the others by
// performAction().
const std::map<std::string, Shape, std::less<>> kRecordedVerbs = {
    {"press", {1, 1}}, {"release", {1, 1}}, {"axis", {2, 2}},    {"click", {1, 1}},
    {"slide", {2, 2}}, {"swipe", {2, 2}},   {"teleport", {4, 4}}, {"call", {3, 16}},
    {"closead", {0, 0}},
};

} // namespace

// The order matters to parseRecording(): the header comes first, and after the first frame only
// frames and the end line may follow. Steps of 0.016, 0.016 and 0.02 give lines that begin with
// 0.016, = and 0.02.
std::string formatRecording(const RunRecording& r) {
    std::string out;
    out += std::string(kMagic) + " " + std::to_string(RunRecording::kFormatVersion) + "\n";
    out += "version " + token(r.gameVersion) + "\n";
    out += "content " + token(r.contentHash) + "\n";
    out += "seed " + std::to_string(r.seed) + "\n";
    out += "scene " + token(r.firstScene) + "\n";
    for (const auto& entry : r.prefs) {
        out += "pref " + token(entry.key) + " ";
        // The letter keeps the type, since an integer 1 and a float 1.0 are both written as "1".
        if (const int* i = std::get_if<int>(&entry.value)) out += "i " + std::to_string(*i);
        else if (const float* f = std::get_if<float>(&entry.value)) out += "f " + number(*f);
        else out += "s " + token(std::get<std::string>(entry.value));
        out += "\n";
    }
    for (const auto& line : r.results) out += "result " + token(line) + "\n";
    // Frames last, one line each: "=" repeats the step before, then the actions, "|" apart.
    double previous = -1.0;
    for (const auto& frame : r.frames) {
        // Compared exactly, so "=" stands only for the very same value.
        out += frame.seconds == previous ? "=" : number(frame.seconds);
        previous = frame.seconds;
        for (const auto& action : frame.actions) {
            out += " | " + action.verb;
            for (const auto& arg : action.args) out += " " + token(arg);
        }
        out += "\n";
    }
    // A file cut short at a line's end still lacks this.
    return out + "end " + std::to_string(r.frames.size()) + "\n";
}

// Reads the header, then the facts in any order, then frames, then the end line. Any fault throws,
// so the caller gets a finished recording or none. A repeated version, content, seed or scene line
// replaces the earlier one, while results and preferences add up.
RunRecording parseRecording(std::string_view text, const std::string& name) {
    RunRecording r;
    std::size_t start = 0;
    int lineNumber = 0;
    bool header = false, inFrames = false, ended = false;
    double previous = -1.0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) throw RecordingError(name + ": truncated (the last line has no end)");
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const std::string where = name + ":" + std::to_string(lineNumber);
        const auto t = tokens(line, where);
        if (t.empty()) throw RecordingError(where + ": an empty line");
        if (!header) {
            if (t.size() != 2 || t[0] != kMagic) throw RecordingError(name + ": not a Skyshift replay");
            const long long version = parseInteger(t[1], where, "the format version", 0, 1'000'000);
            if (version != RunRecording::kFormatVersion)
                throw RecordingError(name + ": replay format " + std::to_string(version) + ", this game reads format " +
                                     std::to_string(RunRecording::kFormatVersion));
            header = true;
            continue;
        }
        const std::string& key = t[0];
        // A frame line is known by its first character, so no other key may begin with a digit. A
        // step written with a minus sign is therefore not taken for a frame at all.
        const bool isFrame = key == "=" || (!key.empty() && (std::isdigit(static_cast<unsigned char>(key[0])) != 0));
        if (isFrame) {
            inFrames = true;
            RunRecording::Frame frame;
            if (key == "=") {
                // previous is -1 until a frame has been read, and accepted steps are 0 or more, so
                // the sign tells the two apart.
                if (previous < 0) throw RecordingError(where + ": '=' repeats no earlier frame");
                frame.seconds = previous;
            } else {
                frame.seconds = parseDouble(key, where, "the frame's step");
                if (frame.seconds < 0 || frame.seconds > 10) throw RecordingError(where + ": a frame step of " + key + " s");
            }
            previous = frame.seconds;
            std::size_t i = 1;
            while (i < t.size()) {
                // Each round begins at a bare "|" with a verb behind it: "0.016 | press jump |
                // axis x 1" yields press with one argument and axis with two.
                if (t[i] != kSeparator || i + 1 >= t.size()) throw RecordingError(where + ": expected '| verb ...'");
                ScriptAction action;
                action.verb = t[i + 1];
                action.line = lineNumber;
                i += 2;
                while (i < t.size() && t[i] != kSeparator) action.args.push_back(t[i++]);
                const auto shape = kRecordedVerbs.find(action.verb);
                if (shape == kRecordedVerbs.end())
                    throw RecordingError(where + ": unknown action '" + withReplacementCharacters(action.verb) + "'");
                if (action.args.size() < shape->second.minArgs || action.args.size() > shape->second.maxArgs)
                    throw RecordingError(where + ": wrong number of arguments for '" + action.verb + "'");
                // Checking the amount while reading gives an error with its line; during playback
                // strtod() would quietly turn a bad swipe amount into 0.
                if (action.verb == "axis" || action.verb == "slide" || action.verb == "swipe")
                    parseDouble(action.args[1], where, "the amount");
                frame.actions.push_back(std::move(action));
            }
            r.frames.push_back(std::move(frame));
            continue;
        }
        if (key == "end" && t.size() == 2) {
            // Comparing the count also catches frame lines lost from the middle, which the
            // presence of an end line alone would not show.
            if (parseInteger(t[1], where, "the frame count", 0, 1LL << 40) != static_cast<long long>(r.frames.size()))
                throw RecordingError(name + ": truncated (" + std::to_string(r.frames.size()) + " frames of " + t[1] + ")");
            if (start != text.size()) throw RecordingError(where + ": more after the end");
            ended = true;
            break;
        }
        if (inFrames) throw RecordingError(where + ": '" + withReplacementCharacters(key) + "' after the frames");
        if (key == "version" && t.size() == 2) r.gameVersion = t[1];
        else if (key == "content" && t.size() == 2) r.contentHash = t[1];
        else if (key == "seed" && t.size() == 2) r.seed = static_cast<std::uint32_t>(parseInteger(t[1], where, "the seed", 0, 4294967295LL));
        else if (key == "scene" && t.size() == 2) r.firstScene = t[1];
        else if (key == "result" && t.size() == 2) r.results.push_back(t[1]);
        else if (key == "pref" && t.size() == 4) {
            PreferenceStore::Entry entry;
            entry.key = t[1];
            if (t[2] == "i") {
                entry.type = PreferenceStore::Entry::Type::Integer;
                entry.value = static_cast<int>(parseInteger(t[3], where, "the value", -2147483648LL, 2147483647LL));
            } else if (t[2] == "f") {
                entry.type = PreferenceStore::Entry::Type::Float;
                entry.value = static_cast<float>(parseDouble(t[3], where, "the value"));
            } else if (t[2] == "s") {
                entry.type = PreferenceStore::Entry::Type::Text;
                entry.value = t[3];
            } else {
                throw RecordingError(where + ": a preference's type is i, f or s");
            }
            r.prefs.push_back(std::move(entry));
        } else {
            throw RecordingError(where + ": unknown line '" + withReplacementCharacters(key) + "'");
        }
    }
    if (!header) throw RecordingError(name + ": empty, not a Skyshift replay");
    if (!ended) throw RecordingError(name + ": truncated (no end line)");
    // Only these two facts are required, and an empty one counts as missing. Without a seed or
    // scene line the fields keep their initial values.
    if (r.gameVersion.empty() || r.contentHash.empty()) throw RecordingError(name + ": truncated (no version or content line)");
    return r;
}

RunRecording readRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecordingError(file.string() + ": cannot be opened");
    // One byte more than allowed is asked for: if it arrives, the file is too large, and no more
    // than that is ever read.
    std::string text(kLargestFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestFile) throw RecordingError(file.string() + ": larger than 16 MB");
    return parseRecording(text, file.string());
}

// Mixes each file's relative path and bytes into one 64-bit value, written as 16 hex digits. Where
// the folder lies makes no difference, but renaming a file counts as much as editing it. A folder
// that does not exist makes the directory iterator throw.
std::string hashContent(const std::filesystem::path& contentDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(contentDir, fs::directory_options::follow_directory_symlink))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directories are listed in no defined order, while the hash depends on the order of its
    // bytes.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 1469598103934665603ULL; // FNV-1a
    const auto mix = [&hash](const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<unsigned char>(data[i]);
            hash *= 1099511628211ULL;
        }
    };
    std::vector<char> buffer(1 << 16);
    for (const auto& file : files) {
        const std::string relative = fs::relative(file, contentDir).generic_string();
        // The + 1 takes in the path's closing zero, so a file "ab" holding "c" differs from a file
        // "a" holding "bc".
        mix(relative.c_str(), relative.size() + 1);
        std::ifstream in(file, std::ios::binary);
        // The last, shorter block makes read() fail although bytes arrived; without the gcount()
        // test they would be left out.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            mix(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Deletes the oldest .skyreplay files directly in the folder until keep are left, and returns
// those really deleted. File errors do not throw: a missing folder gives an empty result, and an
// entry whose time cannot be read is passed over.
std::vector<std::filesystem::path> removeOldReplays(const std::filesystem::path& folder, std::size_t keep) {
    namespace fs = std::filesystem;
    struct Found {
        fs::file_time_type changed;
        fs::path file;
    };
    std::vector<Found> replays;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (it->path().extension() != ".skyreplay" || !it->is_regular_file(statError)) continue;
        const auto changed = it->last_write_time(statError);
        if (!statError) replays.push_back({changed, it->path()});
    }
    std::vector<fs::path> removed;
    if (replays.size() <= keep) return removed;
    std::sort(replays.begin(), replays.end(),
              [](const Found& a, const Found& b) { return a.changed != b.changed ? a.changed < b.changed : a.file < b.file; });
    // With 12 replays and keep at 10, i takes 0 and 1, the two oldest.
    for (std::size_t i = 0; i + keep < replays.size(); ++i) {
        std::error_code removeError;
        if (fs::remove(replays[i].file, removeError)) removed.push_back(replays[i].file);
    }
    return removed;
}

RunRecorder::RunRecorder(Engine& engine, RunRecording launch, std::filesystem::path file)
    : engine_(engine), recording_(std::move(launch)), file_(std::move(file)) {}

// Writes the whole file again after each result, so a run that ends abruptly leaves one that
// reaches up to its last result.
void RunRecorder::addResult(std::string line) {
    recording_.results.push_back(std::move(line));
    save();
}

void RunRecorder::save() {
    // Without keep_, nothing is written before the first result; an empty path turns saving off
    // altogether.
    if ((!keep_ && recording_.results.empty()) || file_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::string failed = replaceFile(file_, formatRecording(recording_), FileDurability::Unflushed);
    if (failed.empty()) engine_.log().info("replay saved: " + file_.string());
    else engine_.log().warning("replay " + file_.string() + " is not saved: " + failed);
}

RunRecorder::PlayerTurn::PlayerTurn(Engine& engine) : recorder_(engine.service<RunRecorder>()) {
    // A counter instead of a flag lets turns nest; while it is above 0, note() accepts actions as
    // the player's.
    if (recorder_) ++recorder_->turns_;
}
RunRecorder::PlayerTurn::~PlayerTurn() {
    if (recorder_) --recorder_->turns_;
}

RunRecorder::Noting::~Noting() {
    if (recorder_) --recorder_->muted_;
}

// Queues an action for the frame that frameStarts() closes next, provided it happens in a player's
// turn and not inside an action already noted. The caller must hold the returned Noting while the
// action runs: it mutes nested calls, so a click that sets off a further call is recorded once and
// not performed twice on playback.
RunRecorder::Noting RunRecorder::note(Engine& engine, std::string verb, std::vector<std::string> args) {
    RunRecorder* recorder = engine.service<RunRecorder>();
    if (!recorder || recorder->turns_ == 0 || recorder->muted_ > 0) return Noting(nullptr);
    ScriptAction action;
    action.verb = std::move(verb);
    action.args = std::move(args);
    recorder->pending_.push_back(std::move(action));
    ++recorder->muted_;
    return Noting(recorder);
}

// Adds the input changes behind the actions already noted, then stores all of them with the step
// length. It has to run once for each engine step, or playback would have a different number of
// frames. Going from left held to right held gives "release left", then "press right".
void RunRecorder::frameStarts(double seconds) {
    // The named inputs as the player left them before this frame, compared with the last frame's:
    // most frames change nothing and cost two comparisons.
    const Input& input = engine_.input();
    if (input.heldNames() != held_ || input.amounts() != amounts_) {
        const auto add = [this](const char* verb, std::vector<std::string> args) {
            ScriptAction action;
            action.verb = verb;
            action.args = std::move(args);
            pending_.push_back(std::move(action));
        };
        for (const auto& name : held_)
            if (!input.heldNames().contains(name)) add("release", {name});
        for (const auto& name : input.heldNames())
            if (!held_.contains(name)) add("press", {name});
        // A name that has left amounts() gets an explicit 0, as playback would otherwise keep its
        // last amount.
        for (const auto& [name, amount] : amounts_)
            if (!input.amounts().contains(name)) add("axis", {name, "0"});
        for (const auto& [name, amount] : input.amounts()) {
            const auto was = amounts_.find(name);
            if (was == amounts_.end() || was->second != amount) add("axis", {name, number(amount)});
        }
        held_ = input.heldNames();
        amounts_ = input.amounts();
    }
    recording_.frames.push_back({seconds, std::move(pending_)});
    // A moved-from vector is valid but not sure to be empty, so it is cleared before the next
    // frame uses it.
    pending_.clear();
}

// Relies on the argument counts checked by parseRecording(), as args are indexed here without a
// test; frames built in another way must keep to the same counts.
void performRecordedActions(Engine& engine, const RunRecording::Frame& frame, const std::string& name) {
    for (const auto& action : frame.actions) {
        if (action.verb == "closead") {
            // Without an ads service the action is passed over silently, whereas a missing swipe
            // area is logged; playback goes on in both cases.
            if (auto* sdk = engine.service<ads::AdsSdk>()) sdk->network().requestClose();
            continue;
        }
        if (action.verb == "swipe") {
            GameObject* object = engine.find(action.args[0]);
            auto* area = object ? object->getComponent<SwipeArea>() : nullptr;
            if (area) area->swipe(static_cast<float>(std::strtod(action.args[1].c_str(), nullptr)));
            else engine.log().error("replay " + name + ":" + std::to_string(action.line) + ": no swipe area at " + action.args[0]);
            continue;
        }
        performAction(engine, action, name);
    }
}

// Actions come before the step, as in driveFrames(), so the game meets them in the same frame as
// when they were recorded. Recorded lengths take the place of a clock, which keeps playback
// independent of the machine's speed. afterFrame may be empty, and it still runs for the frame in
// which the game asks to quit.
void playRecording(Engine& engine, const RunRecording& recording, const std::string& name,
                   const std::function<void(double seconds)>& afterFrame) {
    for (const auto& frame : recording.frames) {
        performRecordedActions(engine, frame, name);
        engine.step(frame.seconds);
        if (afterFrame) afterFrame(frame.seconds);
        if (engine.application().quitRequested()) break;
    }
}

} // namespace eng
