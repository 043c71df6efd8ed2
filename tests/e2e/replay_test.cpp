// A ride recorded as it is played and played again with --replay: the same result is told and
// exits 0; a file the game cannot trust is refused with one line and changes nothing stored.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "common/scripted_run.hpp"
#include "common/text_files.hpp"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// A missing replays folder gives an empty list, where directory_iterator would throw. Every entry
// counts, whatever its extension, and the order is unspecified, so a caller that compares names
// has to sort them.
std::vector<fs::path> replaysIn(const fs::path& dataDir) {
    std::vector<fs::path> files;
    if (fs::is_directory(dataDir / "replays"))
        for (const auto& entry : fs::directory_iterator(dataDir / "replays")) files.push_back(entry.path());
    return files;
}

// Binary mode writes the bytes as given, with no newline translation. The temporary stream closes
// at the end of the statement, so the file is complete before a game is launched on it or its time
// is set.
void writeReplay(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// One more frame line before the end line (whose count it then no longer matches: the line is
// refused first).
std::string withFrame(const std::string& recorded, const std::string& line) {
    // The search runs from the back, so an earlier "end " in the text is passed over. The
    // recording must contain one: with npos the second substr throws.
    const auto end = recorded.rfind("end ");
    return recorded.substr(0, end) + line + "\n" + recorded.substr(end);
}

// Counts newlines, so an unterminated last line is not counted.
int replayLineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

} // namespace

TEST(ReplayTest, ARecordedRideReplaysToTheSameResultAndHostileFilesAreRefused) {
    test::ScriptedRun run("checkpoint_level.txt");
    // The level ends on its reward screen; the run stops before next is pressed.
    const auto result = run.run(26.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "COINSEARNED=40"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto files = replaysIn(run.dataDir());
    // Stops the test here, since files[0] is read next.
    ASSERT_EQ(files.size(), 1u) << result.err;
    const std::string recorded = test::readTextOrEmpty(files[0]);
    EXPECT_NE(recorded.find("result \"level 1 complete after "), std::string::npos) << recorded.substr(0, 2000);
    // Multiplying before dividing keeps the integer arithmetic useful: 51200 * 26 / 60 is 22186
    // bytes for this 26 s run, while 26 / 60 alone would be 0.
    EXPECT_LT(recorded.size(), 50u * 1024u * 26u / 60u) << "at most 50 KB per minute of play";

    test::TempDir work;
    // The mode, level and 40 starting coins are not repeated on this command line, yet the record
    // text and the coins must match the first run.
    const auto replayed = test::runSkyshift({"--headless", "--replay", files[0].string(), "--dump", (work.path() / "replay.json").string()});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_TRUE(std::regex_search(replayed.err, std::regex("replay .*: the same result: level 1 complete after [0-9.]+ s, [0-9]+ coins, 3 stars")))
        << replayed.err;
    const json dump = test::readDump(work.path() / "replay.json", replayed);
    EXPECT_EQ(dump["texts"]["/Screens/LevelComplete/Record"], run.final()["texts"]["/Screens/LevelComplete/Record"]);
    EXPECT_EQ(test::prefOf(dump, "COINSEARNED"), test::prefOf(run.final(), "COINSEARNED"));

    // A ride that turns out differently is told, and fails.
    std::string other = recorded;
    const auto at = other.find("result \"level 1 complete after ");
    // Puts a 9 in front of the recorded seconds, so 21.5 would read 921.5. The frames stay as they
    // were, so the ride itself still ends as before and only the comparison fails.
    other.replace(at, std::string("result \"level 1 complete after ").size(), "result \"level 1 complete after 9");
    const fs::path changed = work.path() / "changed.skyreplay";
    writeReplay(changed, other);
    const auto differs = test::runSkyshift({"--headless", "--replay", changed.string()});
    EXPECT_EQ(differs.exitCode, 1);
    EXPECT_NE(differs.err.find("a different result: recorded level 1 complete after 9"), std::string::npos) << differs.err;

    const std::string header = recorded.substr(0, recorded.find("\nversion"));
    const struct {
        const char* name;
        // The whole file. Apart from the empty one and the picture, each is the good recording
        // with one thing altered. The cut at a line keeps its last newline, so no half line gives
        // the cut away.
        std::string text;
        const char* why;
    } hostile[] = {
        {"truncated.skyreplay", recorded.substr(0, recorded.size() / 2), "truncated"},
        {"empty.skyreplay", "", "empty, not a Skyshift replay"},
        {"picture.skyreplay", "\x89PNG\r\n\x1a\n", "not a Skyshift replay"},
        {"future.skyreplay", "skyshift-replay 99\n" + recorded.substr(recorded.find('\n') + 1), "replay format 99, this game reads format 1"},
        {"other-version.skyreplay", std::regex_replace(recorded, std::regex("\nversion [^\n]*"), "\nversion \"skyshift 0.0\""),
         "recorded by skyshift 0.0, this is"},
        {"other-content.skyreplay", std::regex_replace(recorded, std::regex("\ncontent [^\n]*"), "\ncontent 0123456789abcdef"),
         "recorded on other content"},
        {"cut-at-a-line.skyreplay", recorded.substr(0, recorded.rfind('\n', recorded.size() / 2) + 1), "truncated"},
        {"unknown-action.skyreplay", withFrame(recorded, "= | quit /Everything"), "unknown action 'quit'"},
        {"bad-step.skyreplay", withFrame(recorded, "1e308"), "a frame step of 1e308 s"},
    };
    for (const auto& h : hostile) {
        SCOPED_TRACE(h.name);
        const fs::path file = work.path() / h.name;
        writeReplay(file, h.text);
        // Uses the first run's data folder, so that the count after the loop shows whether a
        // refusal added a replay there.
        const auto refused = test::runSkyshift({"--headless", "--data-dir", run.dataDir().string(), "--replay", file.string()});
        // A differing result also exits with 1, so only the message tells a refusal apart.
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(replayLineCount(refused.err), 1) << refused.err;
        EXPECT_NE(refused.err.find(file.string()), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find(h.why), std::string::npos) << refused.err;
    }
    EXPECT_EQ(replaysIn(run.dataDir()).size(), 1u) << "a refused replay records nothing";
}

// Each launch that rides keeps a replay; the oldest go so that the folder holds at most 50.
TEST(ReplayTest, ALaunchRemovesTheOldestReplaysAndKeepsTheNewestFifty) {
    test::ScriptedRun run("complete_level_at_once.txt");
    const fs::path folder = run.dataDir() / "replays";
    fs::create_directories(folder);
    const auto now = fs::file_time_type::clock::now();
    // Numbers from 100 to 154 all have three digits, so sorting by name also sorts by age.
    for (int i = 0; i < 55; ++i) {
        const fs::path file = folder / ("old-" + std::to_string(100 + i) + ".skyreplay");
        writeReplay(file, "an old ride\n");
        // Set after writing, which would renew the time. The ages run from 60 minutes for old-100
        // down to 6 for old-154, all older than the ride about to be recorded.
        fs::last_write_time(file, now - std::chrono::minutes(60 - i)); // old-100 is the oldest
    }
    // Not a replay: it must neither be removed nor count towards the 50.
    writeReplay(folder / "notes.txt", "mine\n");
    const auto result = run.run(2.5, {"--set", "Mode=CareerMode", "--set", "LEVEL=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // 55 old replays and the new one make 56, 6 over the limit.
    EXPECT_NE(result.err.find("replays: the 6 oldest removed, at most 50 are kept"), std::string::npos) << result.err;
    std::vector<std::string> names;
    for (const auto& file : replaysIn(run.dataDir())) names.push_back(file.filename().string());
    // Digits sort before letters and "notes" before "old", which puts this launch's ride first,
    // the notes second and the surviving old replays after them.
    std::sort(names.begin(), names.end());
    // The new ride, 49 old ones (106 to 154) and the notes. The indexing below relies on this
    // size.
    ASSERT_EQ(names.size(), 51u) << "50 replays and the notes";
    EXPECT_TRUE(names.front().starts_with("20") && names.front().ends_with(".skyreplay")) << "this launch's ride, by date: " << names.front();
    EXPECT_EQ(names[1], "notes.txt");
    EXPECT_EQ(names[2], "old-106.skyreplay") << "old-100 to old-105 were the oldest";
    EXPECT_EQ(names.back(), "old-154.skyreplay");
}
