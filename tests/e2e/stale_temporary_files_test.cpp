// A run killed while it replaced a file of the data folder leaves the temporary file beside
// it; the next game that claims the folder removes such files, and only those.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/headless_world.hpp"
#include "common/run_binary.hpp"
#include "engine/platform/data_folder_lock.hpp"

namespace fs = std::filesystem;

namespace {

const char* const kStale[] = {
    ".moreapps-descriptor.json.a8Kq2Z", // a cache file being replaced
    ".moreapps-icon-0.png.000000",
    "analytics-outbox.jsonl.tmp", // the outbox being compacted
};
const char* const kKept[] = {"notes.txt", ".hidden", ".settings.json", ".icon.png.short", "tmp"};

void populate(const test::TempDir& data) {
    for (const char* name : kStale) data.write(name, "half a file");
    for (const char* name : kKept) data.write(name, "the player's own");
}

test::ProcessResult launch(const test::TempDir& data) {
    return test::runSkyshift({"--headless", "--seed", "1", "--data-dir", data.path().string(), "--frames", "1"});
}

} // namespace

TEST(StaleTemporaryFilesTest, TheGameThatClaimsTheFolderRemovesWhatAKilledRunLeft) {
    const test::TempDir data;
    populate(data);
    const auto run = launch(data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* name : kStale) {
        EXPECT_FALSE(fs::exists(data.path() / name)) << name;
        EXPECT_NE(run.err.find("removed the temporary file " + (data.path() / name).string()), std::string::npos) << run.err;
    }
    for (const char* name : kKept) EXPECT_TRUE(fs::exists(data.path() / name)) << name;
}

TEST(StaleTemporaryFilesTest, AGameThatCannotClaimTheFolderLeavesItsFilesAlone) {
    const test::TempDir data;
    populate(data);
    const eng::DataFolderLock otherGame(data.path()); // the running game may be writing them
    ASSERT_TRUE(otherGame.held());
    const auto run = launch(data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* name : kStale) EXPECT_TRUE(fs::exists(data.path() / name)) << name;
}
