/*
 * Writes numbered lines through a log into a temporary directory, then reads the files back to see
 * which lines survive. One test keeps enough old files that rotation deletes none, and compares
 * the full record on disk with the bounded list in memory. The other keeps two old files and
 * checks what many rotations leave behind.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/headless_world.hpp"
#include "engine/base/log.hpp"

namespace {

// A file that cannot be opened gives an empty result, not a failure, so the first test can ask for
// numbers that were never written.
std::vector<std::string> fileLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace

TEST(LogTest, MemoryKeepsTheLatestLinesAndTheFilesKeepEveryOne) {
    test::TempDir dir;
    const auto file = dir.path() / "skyshift.log";
    {
        // A line takes about 16 bytes, so 1000 lines fill roughly four files of 4096 bytes, far
        // below the 50 kept.
        eng::Log log(eng::Log::Options{.toStderr = false, .file = file, .fileBytes = 4096, .keptFiles = 50, .memoryLines = 100});
        for (int i = 0; i < 1000; ++i) log.info("line " + std::to_string(i));
        ASSERT_EQ(log.lines().size(), 100u);
        EXPECT_EQ(log.lines().front().message, "line 900");
        EXPECT_EQ(log.lines().back().message, "line 999");
        EXPECT_EQ(log.droppedLines(), 900u);
        EXPECT_TRUE(log.contains("line 950"));
        EXPECT_FALSE(log.contains("line 899"));
    }
    // Oldest file last: skyshift.N.log ... skyshift.1.log, skyshift.log.
    std::vector<std::string> all;
    for (int n = 60; n >= 1; --n)
        for (const auto& line : fileLines(dir.path() / ("skyshift." + std::to_string(n) + ".log"))) all.push_back(line);
    for (const auto& line : fileLines(file)) all.push_back(line);
    ASSERT_EQ(all.size(), 1000u) << "no line lost to rotation";
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(all[i], "[info] line " + std::to_string(i));
    EXPECT_LE(std::filesystem::file_size(file), 4096u);
}

TEST(LogTest, RotationKeepsOnlyTheGivenNumberOfOldFiles) {
    test::TempDir dir;
    const auto file = dir.path() / "skyshift.log";
    eng::Log log(eng::Log::Options{.toStderr = false, .file = file, .fileBytes = 1024, .keptFiles = 2});
    // At about 60 bytes a line, a file holds some 17, so 2000 lines rotate it over a hundred
    // times.
    for (int i = 0; i < 2000; ++i) log.warning("a line long enough to fill the files quickly " + std::to_string(i));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
        EXPECT_LE(entry.file_size(), 1024u) << entry.path();
    }
    // The current file and the two kept ones.
    EXPECT_EQ(files, 3u);
    const auto latest = fileLines(file);
    ASSERT_FALSE(latest.empty());
    EXPECT_EQ(latest.back(), "[warning] a line long enough to fill the files quickly 1999");
}
