// Edges a player or a script can reach: the balance at the top of int, a number too small for
// a float, bytes that are not UTF-8 in what gets logged. The run completes, nothing wraps and
// the dump is JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "common/headless_world.hpp"
#include "common/run_binary.hpp"

TEST(EdgeValuesTest, FullBalanceTinyNumbersAndBrokenTextNeitherWrapNorBreakTheDump) {
    const test::TempDir data, work;
    std::ifstream coins(std::string(SKYSHIFT_TEST_DATA_DIR) + "/e2e/scripts/coins_and_ring.txt"); // earns 80
    std::string script((std::istreambuf_iterator<char>(coins)), std::istreambuf_iterator<char>());
    script += "\n8.5 teleport /Sound 1e-40 0 0\n"
              "8.6 click /Caf\xc3\n"; // cut off in the middle of a character
    work.write("edges.txt", script);
    const auto dumpFile = work.path() / "final.json";
    const auto run = test::runSkyshift({"--headless", "--data-dir", data.path().string(), "--scene", "For AI Testing",
                                        "--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "COINSEARNED=2147483600",
                                        "--seconds", "9", "--input", (work.path() / "edges.txt").string(), "--dump",
                                        dumpFile.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(dumpFile);
    const auto dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << "the dump is valid JSON";
    EXPECT_EQ(dump["prefs"]["COINSEARNED"], std::numeric_limits<int>::max()) << "the balance stops at the top";
    bool logged = false;
    for (const auto& line : dump["log"]) logged = logged || line.dump().find("/Caf") != std::string::npos;
    EXPECT_TRUE(logged) << "the broken path is still named";
}
