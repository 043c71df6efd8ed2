// The ghost of a level's best ride: kept when a ride sets the best time, ridden by a see-through
// vehicle in step with the clock at the next attempt, switched off by its setting, and refused
// (one line, nothing stored changed) when its file cannot be trusted.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/run_reading.hpp"
#include "common/scripted_run.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::objectIn;
using test::prefOf;

namespace {

// Each "--set" must be followed by its own Name=value entry, so settings are added in pairs. Level
// 1 is tied to the file name level1.skyghost and the stored BestTime1 that the tests read.
const std::vector<std::string> kCareerLevel1 = {"--set", "Mode=CareerMode", "--set", "LEVEL=1"};
constexpr double kRideSeconds = 24.0; // the level is complete by then
constexpr double kMidRide = 10.0;

// Binary mode keeps line ends untranslated, so two results can be compared byte for byte. A file
// that cannot be opened gives an empty string and no error, which is why callers first check that
// the file exists or has a sensible size.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating means a short case leaves no tail of a longer one behind. The temporary stream closes
// at the end of the statement, so the bytes are written out before the next launch reads them.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Compares the whole path, so a child such as /Ghost/Body does not count as /Ghost. A dump without
// "objects" throws here and cannot pass for a level without a ghost.
bool hasObject(const json& dump, const std::string& path) {
    for (const auto& o : dump.at("objects"))
        if (o.at("path") == path) return true;
    return false;
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t timesFound(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

} // namespace

TEST(GhostTest, ABestRideIsRiddenAgainByItsGhostInStepWithTheClockAndASlowerOneKeepsIt) {
    test::ScriptedRun run("ghost_ride.txt");
    run.snapshotAt(kMidRide);
    const auto first = run.run(kRideSeconds, kCareerLevel1);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_FALSE(hasObject(run.at(kMidRide), "/Ghost")) << "no ghost before the first completed ride";
    // Position and clock are copied out now, because after the next launch run.at(kMidRide) reads
    // the second ride.
    const glm::vec3 bestAtMid = test::positionOf(run.at(kMidRide), "/Bike0");
    const float clockAtMid = fieldsOf(run.at(kMidRide), "/Bike0", "CounterUp").at("secondsCount");
    const auto ghostFile = run.dataDir() / "ghosts" / "level1.skyghost";
    // This has to stop the test: a missing file would read as an empty string, and the later
    // comparison of two empty strings would pass.
    ASSERT_TRUE(std::filesystem::exists(ghostFile)) << first.err;
    const std::string kept = bytesOf(ghostFile);
    EXPECT_NE(first.err.find("ghost of level 1 kept"), std::string::npos) << first.err;

    // The next attempt starts later: the ghost is where the best ride was at the same clock, ahead.
    run.nextLaunch("ghost_ride_late.txt");
    run.snapshotAt(kMidRide);
    const auto second = run.run(kRideSeconds, kCareerLevel1);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const json& mid = run.at(kMidRide);
    ASSERT_TRUE(hasObject(mid, "/Ghost")) << second.err;
    // The two positions below are comparable only if both riders' clocks read the same at this
    // snapshot, so this is checked first.
    EXPECT_FLOAT_EQ(fieldsOf(mid, "/Bike0", "CounterUp").at("secondsCount").get<float>(), clockAtMid);
    const glm::vec3 ghostAtMid = test::positionOf(mid, "/Ghost");
    EXPECT_LT(glm::distance(ghostAtMid, bestAtMid), 0.3f) << "the ghost rides the best ride's track on the clock";
    // The ride heads towards larger z, so a positive difference puts the ghost in front. It also
    // shows that the ghost follows the stored ride and not the vehicle now being ridden.
    EXPECT_GT(ghostAtMid.z - test::positionOf(mid, "/Bike0").z, 5.f) << "the slower ride is behind its ghost";
    // Looks only: nothing on the ghost can collide, trigger or move.
    for (const auto& o : mid.at("objects")) {
        const std::string path = o.at("path");
        // rfind with position 0 can match only at the start of the path, so this keeps /Ghost and
        // everything below it. The slash at the end keeps out a sibling whose name merely begins
        // with Ghost.
        if (path != "/Ghost" && path.rfind("/Ghost/", 0) != 0) continue;
        for (const auto& c : o.at("components")) EXPECT_EQ(c.at("type"), "MeshRenderer") << path;
    }
    EXPECT_TRUE(test::isActive(mid, "/Ghost/Body/LookModel"));
    EXPECT_EQ(bytesOf(ghostFile), kept) << "a slower ride keeps the best ride's ghost";

    // The setting switches it off.
    run.nextLaunch("ghost_ride_late.txt");
    run.snapshotAt(2.0);
    // The ghost file from the first ride is still in place, so a missing /Ghost here comes from
    // Ghost=0 and not from having nothing to show.
    const auto off = run.run(2.5, {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "Ghost=0"});
    ASSERT_EQ(off.exitCode, 0) << off.err;
    EXPECT_FALSE(hasObject(run.at(2.0), "/Ghost"));
}

TEST(GhostTest, AGhostFileThatCannotBeTrustedIsRefusedInOneLineAndChangesNothingStored) {
    test::ScriptedRun run("ghost_ride.txt");
    const auto best = run.run(kRideSeconds, kCareerLevel1);
    ASSERT_EQ(best.exitCode, 0) << best.err;
    const auto file = run.dataDir() / "ghosts" / "level1.skyghost";
    const std::string good = bytesOf(file);
    // The patches below write at offsets 8, 10 and 16, and replace() throws for an offset beyond
    // the end. The size check also makes sure that half of the file is a real fragment.
    ASSERT_GT(good.size(), 100u);
    const json bestTime = prefOf(run.final(), "BestTime1");
    // Overwrites as many bytes as it is given and inserts none, so the length and all other bytes
    // stay those of the good file. Each call starts from a fresh copy, so patches do not add up.
    const auto patched = [&good](std::size_t at, const std::string& bytes) {
        std::string out = good;
        out.replace(at, bytes.size(), bytes);
        return out;
    };
    // The two-byte strings carry an explicit length because a plain literal would end at its zero
    // byte. The low byte comes first: 07 00 at offset 8 is reported as format 7, and 02 00 at
    // offset 10 as level 2.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "truncated:"},
        {"not a ghost", "PNG and more", "not a ghost file"},
        {"foreign format", patched(8, std::string("\x07\x00", 2)), "ghost format 7, this game reads format 1"},
        {"other content", patched(16, "0000"), "ridden on other content"},
        {"another level's", patched(10, std::string("\x02\x00", 2)), "the ghost of level 2, not of level 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file, c.bytes);
        run.nextLaunch("ghost_ride_late.txt");
        // Two seconds are enough to see the file refused, and the ride ends long before a
        // completion could store a new ghost over the bytes compared below.
        const auto refused = run.run(2.0, kCareerLevel1);
        ASSERT_EQ(refused.exitCode, 0) << refused.err;
        // Exactly one, so a message repeated on every frame fails as surely as a missing one.
        EXPECT_EQ(timesFound(refused.err, "ghost refused: " + file.string() + ": "), 1u) << refused.err;
        EXPECT_EQ(timesFound(refused.err, c.why), 1u) << refused.err;
        EXPECT_FALSE(hasObject(run.final(), "/Ghost"));
        EXPECT_EQ(prefOf(run.final(), "BestTime1"), bestTime);
        EXPECT_EQ(bytesOf(file), c.bytes) << "the refused file is left for the player to look at";
    }
}

TEST(GhostTest, TheAutopilotsFastestRideIsTheHowItIsDoneGhostThePlayerMayPick) {
    test::ScriptedRun run("hands_off.txt");
    const auto shown = run.run(kRideSeconds, {"--autopilot", "--set", "Mode=CareerMode", "--set", "LEVEL=1"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const auto howTo = run.dataDir() / "ghosts" / "level1-autopilot.skyghost";
    ASSERT_TRUE(std::filesystem::exists(howTo)) << shown.err;
    EXPECT_FALSE(std::filesystem::exists(run.dataDir() / "ghosts" / "level1.skyghost")) << "the autopilot's ride is not the player's";
    // Kept in memory because the second autopilot ride runs on the same data directory and could
    // overwrite the file.
    const std::string kept = bytesOf(howTo);

    run.nextLaunch("hands_off.txt");
    // Reduced throttle makes the ride slower, so the run gets 40 seconds where the full-throttle
    // one has 24.
    const auto slower = run.run(40.0, {"--autopilot", "--autopilot-throttle", "0.7", "--set", "Mode=CareerMode", "--set", "LEVEL=1"});
    ASSERT_EQ(slower.exitCode, 0) << slower.err;
    // The slower ride has to finish, or the unchanged file below would prove nothing. The text is
    // matched up to the first digit, so a time such as 25 passes and one such as 19 does not.
    EXPECT_NE(slower.err.find("complete after 2"), std::string::npos) << slower.err;
    EXPECT_EQ(bytesOf(howTo), kept) << "a slower autopilot ride keeps the faster one";

    // Only the autopilot's file exists at this point. Ghost=2 picks that ride and shows it, while
    // Ghost=1 wants the player's own best and finds none.
    const struct {
        const char* choice;
        bool ghost;
    } choices[] = {{"Ghost=2", true}, {"Ghost=1", false}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.choice);
        run.nextLaunch("ghost_ride_late.txt");
        run.snapshotAt(8.0);
        const auto player = run.run(8.5, {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", c.choice});
        ASSERT_EQ(player.exitCode, 0) << player.err;
        EXPECT_EQ(hasObject(run.at(8.0), "/Ghost"), c.ghost) << "the player has no best ride of their own yet";
        // Having no ghost of one's own is an ordinary state and must not be reported as a refused
        // file.
        EXPECT_EQ(player.err.find("ghost refused"), std::string::npos) << player.err;
    }
}
