/*
 * The tests run the game through test::runSkyshift and judge it from outside, by its exit code,
 * its error text and the JSON state it dumps. Runs that share a data folder see each other's
 * stored preferences, so each test makes its own, and two of them reuse it on purpose to check
 * what was kept. Expected exit codes are 0 for a run that ended well, 1 when a window or a write
 * fails, 2 for bad arguments or input, and 3 for broken content.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <fstream>

#include <nlohmann/json.hpp>

#include "common/headless_world.hpp"
#include "common/run_binary.hpp"

using nlohmann::json;

namespace {

// Returns a pointer into the dump, so the dump must outlive it, and null when no object has that
// path. The const operator[] of nlohmann::json adds no missing key, so "objects" and each "path"
// must be present.
const json* findObject(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// The first component of the type wins, and null means the object has none. The result points into
// the object passed in.
const json* findComponent(const json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

} // namespace

TEST(CommandLineTest, CareerLevelTwoWithVehicleOneComesUpOnItsStartPoint) {
    test::TempDir data;
    const auto run = test::runSkyshift({"--headless", "--data-dir", data.path().string(), "--scene", "For AI Testing",
                                        "--set", "Mode=CareerMode", "--set", "LEVEL=2", "--set", "SELECTEDPlayer=1",
                                        "--frames", "10", "--dump", "-"});
    // An ASSERT, because json::parse would throw on the output of a run that failed before
    // dumping.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = json::parse(run.out);
    EXPECT_EQ(dump["scene"], "For AI Testing");
    EXPECT_EQ(dump["frame"], 10);
    EXPECT_EQ(dump["prefs"]["LEVEL"], 2);
    EXPECT_EQ(dump["prefs"]["Mode"], "CareerMode");

    const json* manager = findComponent(*findObject(dump, "/LevelManager"), "LevelManger");
    ASSERT_NE(manager, nullptr);
    // LEVEL counts from 1 and currentLevel from 0, so LEVEL=2 shows up as 1 and selects Levels[1].
    EXPECT_EQ(manager->at("fields")["currentLevel"], 1);
    // Each entry is an object path. Paths are compared rather than indexes, so a later entry that
    // names the same layout as Levels[1] is expected to be active too.
    const auto& layouts = manager->at("fields")["Levels"];
    for (std::size_t i = 0; i < layouts.size(); ++i)
        EXPECT_EQ(findObject(dump, layouts[i])->at("active"), layouts[i] == layouts[1]) << layouts[i]; // 11-21 replay 1-10
    EXPECT_FALSE(findObject(dump, manager->at("fields")["AllCoins"])->at("active"));

    // The field holds the path of the vehicle in the scene, which leads back to its entry in the
    // dump.
    const json* vehicle = findObject(dump, manager->at("fields")["selectPlayer"]);
    ASSERT_NE(vehicle, nullptr);
    // SELECTEDPlayer is used as an index from 0 without a shift, unlike LEVEL, so 1 means
    // Players[1].
    EXPECT_EQ(vehicle->at("template"), manager->at("fields")["Players"][1]);
    const json* start = findObject(dump, manager->at("fields")["Playerpositions"][1]["playerposition"]);
    // On the start point, settled on its springs.
    EXPECT_NEAR(vehicle->at("position")[0].get<double>(), start->at("position")[0].get<double>(), 0.01);
    // Height gets a tolerance of 0.15 instead of 0.01, because the springs shift the body up or
    // down as they take its weight.
    EXPECT_NEAR(vehicle->at("position")[1].get<double>(), start->at("position")[1].get<double>(), 0.15);
    EXPECT_NEAR(vehicle->at("position")[2].get<double>(), start->at("position")[2].get<double>(), 0.01);
    EXPECT_NEAR(vehicle->at("rotation")[1].get<double>(), start->at("rotation")[1].get<double>(), 0.01);
    EXPECT_EQ(dump["texts"]["/HUD/CoinText"], "0");
}

TEST(CommandLineTest, ProblemsExitWithTheirCodeAndSayWhatAndWhere) {
    test::TempDir data;
    test::TempDir content;
    // The build list must name the scene for its file to be loaded. The mistake lies in the scene
    // itself: "txt" is not a field of Text, and the message has to give the file, the object path
    // and the field.
    content.write("build.json", R"({"scenes": [{"name": "Broken", "file": "scenes/Broken.json"}]})");
    content.write("scenes/Broken.json",
                  R"({"name": "Broken", "objects": [{"name": "Hud", "components": [{"type": "Text", "txt": "0"}]}]})");
    content.write("bad-input.txt", "0.5 press throttle\nsoon click /Hud\n");
    test::TempDir huge; // a number beyond a double's range
    huge.write("build.json", R"({"scenes": [{"name": "Huge", "file": "scenes/Huge.json"}]})");
    // 1e400 follows JSON's number syntax, but the largest double is about 1.8e308 and the parser
    // refuses the overflow, hence the "not valid JSON" message.
    huge.write("scenes/Huge.json", R"({"name": "Huge", "objects": [{"name": "Far", "position": [1e400, 0, 0]}]})");
    const std::string dataDir = data.path().string();
    // The message is only a part of the expected error text. Among the rows, a dump path in a
    // folder that does not exist counts as a bad argument (2), while /dev/full opens but fails on
    // writing (1). /dev/zero never reaches an end, so only the size limit can stop the reading.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--set", "NOSUCHKEY=1"}, 2, "unknown preference key 'NOSUCHKEY'"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--set", "LEVEL=two"}, 2, "LEVEL"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--scene", "Nowhere"}, 2, "Nowhere"},
        {{"--headless", "--no-such-flag"}, 2, "no-such-flag"},
        {{"--headless", "--frames", "1", "--seconds", "1"}, 2, "excludes"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--screenshot", "x.png"}, 2, "--screenshot needs the window"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--input", (content.path() / "bad-input.txt").string()},
         2, "bad-input.txt:2"},
        {{"--headless", "--data-dir", dataDir, "--content", content.path().string(), "--frames", "1"}, 3,
         "scenes/Broken.json: object '/Hud': field 'Text.txt'"},
        {{"--headless", "--data-dir", dataDir, "--content", huge.path().string(), "--frames", "1"}, 3,
         "scenes/Huge.json: not valid JSON"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--fps", "nan"}, 2, "--fps"},
        {{"--headless", "--data-dir", dataDir, "--fps", "1e9"}, 2, "--fps"},
        {{"--headless", "--data-dir", dataDir, "--seconds", "nan"}, 2, "--seconds"},
        {{"--headless", "--data-dir", dataDir, "--frames", "99999999999999999"}, 2, "--frames"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--dump", (data.path() / "no/such/folder.json").string()},
         2, "--dump"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--dump", "/dev/full"}, 1, "/dev/full"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--input", "/dev/zero"}, 2, "/dev/zero: larger than 1 MB"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--autopilot", "--autopilot-throttle", "0"}, 2, "--autopilot-throttle"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--autopilot", "--autopilot-throttle", "1.5"}, 2, "--autopilot-throttle"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--autopilot", "--autopilot-throttle", "nan"}, 2, "--autopilot-throttle"},
        {{"--headless", "--data-dir", dataDir, "--frames", "1", "--autopilot-throttle", "0.6"}, 2, "--autopilot"},
    };
    for (const auto& c : cases) {
        const auto run = test::runSkyshift(c.args);
        // EXPECT rather than ASSERT lets the remaining rows run after one fails.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// The dump is written whole when the run ends well: a run that fails leaves no file behind,
// and a device named as the target is written into, never replaced by a file.
TEST(CommandLineTest, TheDumpAppearsOnlyWhenTheRunEndsAndADeviceStaysADevice) {
    test::TempDir data;
    const auto dump = data.path() / "state.json";
    // The unknown scene ends the run with an error although the dump path itself is fine, so a
    // file found there would have been created too early.
    const auto failed = test::runSkyshift({"--headless", "--data-dir", data.path().string(), "--frames", "1", "--scene",
                                           "Nowhere", "--dump", dump.string()});
    EXPECT_EQ(failed.exitCode, 2) << failed.err;
    EXPECT_FALSE(std::filesystem::exists(dump));

    const auto full = test::runSkyshift({"--headless", "--data-dir", data.path().string(), "--frames", "1", "--dump", "/dev/full"});
    EXPECT_EQ(full.exitCode, 1) << full.err;
    // Had the dump been moved into place over the device, the path would now name a regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    const auto null = test::runSkyshift({"--headless", "--data-dir", data.path().string(), "--frames", "1", "--dump", "/dev/null"});
    EXPECT_EQ(null.exitCode, 0) << null.err;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    // Uses the same path as the failed run, which shows that the earlier absence came from the
    // failure and not from the target.
    const auto ended = test::runSkyshift({"--headless", "--data-dir", data.path().string(), "--frames", "1", "--dump", dump.string()});
    ASSERT_EQ(ended.exitCode, 0) << ended.err;
    std::ifstream in(dump);
    EXPECT_EQ(nlohmann::json::parse(in)["frame"], 1);
    // Looks in the target's own folder for names that begin with a dot and the dump's name.
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".state.json")) << "no temporary file is left";
}

TEST(CommandLineTest, WithoutADisplayTheWindowedGameExitsWithTheReason) {
    ::setenv("DISPLAY", "", 1);
    ::setenv("WAYLAND_DISPLAY", "", 1);
    // Forced to X11, and left to SDL, which would otherwise fall back to a driver that draws nowhere.
    for (const char* driver : {"x11", ""}) {
        SCOPED_TRACE(std::string("SDL_VIDEODRIVER=") + driver);
        test::TempDir data;
        // The empty entry stands for an unset variable, which leaves the choice of driver to SDL.
        if (*driver) {
            ::setenv("SDL_VIDEODRIVER", driver, 1);
        } else {
            ::unsetenv("SDL_VIDEODRIVER");
        }
        // Without --headless the run has to open a window, which is the step under test.
        const auto run = test::runSkyshift({"--data-dir", data.path().string(), "--frames", "1"});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("skyshift: cannot open a window: "), std::string::npos) << run.err;
        // The hint at --headless is required only when no driver was forced.
        if (!*driver) {
            EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
        }
    }
}

TEST(CommandLineTest, InputScriptDrivesTheRunAndStoredWritesSurviveIt) {
    test::TempDir data;
    test::TempDir scripts;
    scripts.write("input.txt",
                  "# lift the vehicle after one second\n"
                  "1.0 call /LevelManager LevelManger ResetPlayer\n"
                  "1.5 press throttle\n");
    // Both runs share the data folder, which is how the second can see what the first stored.
    const std::vector<std::string> common = {"--headless", "--data-dir", data.path().string(), "--scene", "For AI Testing"};
    auto args = common;
    // The run ends at 1.05 s, just after the call at 1.0, so the press at 1.5 is parsed but its
    // time never comes. COINSEARNED is set here and not in the common arguments, or the second run
    // would prove nothing.
    args.insert(args.end(), {"--set", "Mode=CareerMode", "--set", "COINSEARNED=70", "--seconds", "1.05", "--input",
                             (scripts.path() / "input.txt").string(), "--dump", (scripts.path() / "dump.json").string()});
    const auto first = test::runSkyshift(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::ifstream in(scripts.path() / "dump.json");
    const json dump = json::parse(in);
    const json* vehicle = findObject(dump, "/Bike0");
    ASSERT_NE(vehicle, nullptr);
    // In the 0.05 s since the lift the vehicle can fall only a little, so 4.5 leaves room for that
    // and still rules out a vehicle that was not lifted.
    EXPECT_GT(vehicle->at("position")[1].get<float>(), 4.5f) << "lifted by 5 a few frames ago";
    EXPECT_EQ(dump["texts"]["/HUD/CoinText"], "70");

    auto again = common;
    // No --set here, so the 70 can only come from the data folder.
    again.insert(again.end(), {"--frames", "1", "--dump", "-"});
    const auto second = test::runSkyshift(again);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(json::parse(second.out)["prefs"]["COINSEARNED"], 70);
}

TEST(CommandLineTest, ValuesOutsideAKeysTypeAreRefusedAndLeaveTheStoredValue) {
    test::TempDir data;
    const std::string dataDir = data.path().string();
    // Every call uses the same data folder, so a value stored by one run is there for the next.
    auto runWith = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir, "--frames", "1", "--dump", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::runSkyshift(args);
    };
    // Stores known values first, so that a refused value that was written anyway would show at the
    // end. 0.5 is exact in binary, which allows a plain comparison later.
    ASSERT_EQ(runWith({"--set", "sounds=0.5", "--set", "LEVEL=3"}).exitCode, 0);
    // The numbers lie just past their limits: 2147483648 and -2147483649 are one outside a 32-bit
    // int, 4294967296 is 2^32, and 1e39 exceeds the largest float, about 3.4e38. "12abc" starts
    // with a valid number, so the whole text must be checked.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } refused[] = {
        {{"--set", "sounds=nan"}, "sounds"},
        {{"--set", "sounds=inf"}, "sounds"},
        {{"--set", "sounds=-infinity"}, "sounds"},
        {{"--set", "sounds=1e39"}, "sounds"},
        {{"--set", "LEVEL=2147483648"}, "LEVEL"},
        {{"--set", "LEVEL=-2147483649"}, "LEVEL"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
    };
    for (const auto& c : refused) {
        const auto run = runWith(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.back() << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Passes no --set, so the dump shows what storage holds after all the refusals.
    const auto after = runWith({});
    ASSERT_EQ(after.exitCode, 0) << after.err;
    const json dump = json::parse(after.out);
    EXPECT_EQ(dump["prefs"]["sounds"], 0.5);
    EXPECT_EQ(dump["prefs"]["LEVEL"], 3);
}
