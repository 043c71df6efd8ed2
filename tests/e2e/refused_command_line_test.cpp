// A command line the game refuses changes nothing: every part of it is checked before the
// first value is stored, so the data folder keeps the bytes it had. A command line whose
// settings cannot be kept says so instead of playing on with them in memory only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "common/headless_world.hpp"
#include "common/run_binary.hpp"
#include "engine/platform/data_folder_lock.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Every file of the folder with its bytes.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), folder).string()] = bytes.str();
    }
    return files;
}

std::vector<std::string> withData(const fs::path& data, std::vector<std::string> args) {
    std::vector<std::string> all = {"--headless", "--data-dir", data.string(), "--frames", "1"};
    if (std::find(args.begin(), args.end(), "--seed") == args.end()) all.insert(all.end(), {"--seed", "1"});
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

} // namespace

TEST(RefusedCommandLineTest, ARefusedRunLeavesTheDataFolderByteForByte) {
    const test::TempDir data, work, noBuildList;
    work.write("bad-input.txt", "0.5 press throttle\nsoon click /Hud\n");
    const auto stored = test::runSkyshift(withData(data.path(), {"--set", "COINSEARNED=1500", "--set", "LEVEL=3"}));
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    const auto before = contentsOf(data.path());
    ASSERT_TRUE(before.contains("prefs.sqlite"));

    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } refused[] = {
        {{"--set", "COINSEARNED=0x10"}, 2, "COINSEARNED: '0x10'"},
        {{"--set", "LEVEL=1.5"}, 2, "LEVEL: '1.5'"},
        {{"--set", "COINSEARNED= 20"}, 2, "COINSEARNED"},
        {{"--set", "COINSEARNED=20 "}, 2, "COINSEARNED"},
        {{"--set", "sounds=0x1p-2"}, 2, "sounds"},
        {{"--set", "frameCap=3.5"}, 2, "frameCap"},
        {{"--set", "Mode=\xff"}, 2, "Mode: '\xEF\xBF\xBD' is not valid UTF-8"},
        {{"--set", "keys.fly=G\xc3"}, 2, "keys.fly"},
        // Good values beside a bad one are not stored either, whatever comes first.
        {{"--set", "COINSEARNED=20", "--set", "LEVEL=two"}, 2, "LEVEL: 'two'"},
        {{"--set", "LEVEL=two", "--set", "COINSEARNED=20"}, 2, "LEVEL: 'two'"},
        {{"--set", "COINSEARNED=20", "--set", "NOSUCHKEY=1"}, 2, "unknown preference key 'NOSUCHKEY'"},
        {{"--set", "COINSEARNED=20", "--scene", "Nowhere"}, 2, "no scene named 'Nowhere'"},
        {{"--set", "COINSEARNED=20", "--seed", "12abc"}, 2, "--seed"},
        {{"--set", "COINSEARNED=20", "--fps", "nan"}, 2, "--fps"},
        {{"--set", "COINSEARNED=20", "--input", (work.path() / "bad-input.txt").string()}, 2, "bad-input.txt:2"},
        {{"--set", "COINSEARNED=20", "--dump", (work.path() / "no/such/folder.json").string()}, 2, "--dump"},
        {{"--set", "COINSEARNED=20", "--content", noBuildList.path().string()}, 3,
         (noBuildList.path() / "build.json").string()},
    };
    for (const auto& c : refused) {
        const auto run = test::runSkyshift(withData(data.path(), c.args));
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
        EXPECT_TRUE(contentsOf(data.path()) == before) << "the data folder changed";
    }

    const auto after = test::runSkyshift(withData(data.path(), {"--dump", "-"}));
    ASSERT_EQ(after.exitCode, 0) << after.err;
    const json prefs = json::parse(after.out)["prefs"];
    EXPECT_EQ(prefs["COINSEARNED"], 1500);
    EXPECT_EQ(prefs["LEVEL"], 3);
}

// Values that fit are stored as given; whole numbers keep their sign.
TEST(RefusedCommandLineTest, AcceptedValuesAreStoredExactly) {
    const test::TempDir data;
    const auto run = test::runSkyshift(withData(data.path(), {"--set", "COINSEARNED=-2147483648", "--set", "sounds=0.35",
                                                              "--set", "Mode=Caf\xc3\xa9", "--set", "frameCap=0", "--dump", "-"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json prefs = json::parse(run.out)["prefs"];
    EXPECT_EQ(prefs["COINSEARNED"], -2147483648LL);
    EXPECT_NEAR(prefs["sounds"].get<double>(), 0.35, 1e-6);
    EXPECT_EQ(prefs["Mode"], "Caf\xc3\xa9");
    EXPECT_EQ(prefs["frameCap"], 0);
}

// The settings reach the store file before anything runs, or the run ends with the reason.
TEST(RefusedCommandLineTest, SettingsThatCannotBeStoredEndTheRunWithAnError) {
    const test::TempDir occupied, held;
    fs::create_directories(occupied.path() / "prefs.sqlite"); // a folder where the store's file belongs
    const eng::DataFolderLock otherGame(held.path());
    ASSERT_TRUE(otherGame.held());
    for (const fs::path& data : {occupied.path(), held.path()}) {
        SCOPED_TRACE(data);
        const auto run = test::runSkyshift(withData(data, {"--set", "COINSEARNED=20", "--dump", "-"}));
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("skyshift: --set: the settings cannot be stored in " + (data / "prefs.sqlite").string()),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.out.empty()) << "nothing ran";
        // Without settings to keep, the same folder still plays.
        const auto plain = test::runSkyshift(withData(data, {}));
        EXPECT_EQ(plain.exitCode, 0) << plain.err;
    }
}
