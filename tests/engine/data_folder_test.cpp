/*
 * Checks a folder store for text and bytes: replacing and removing files, failing without
 * leftovers, and refusing names that would leave the folder. Writes and removals report through a
 * returned string, empty on success and a message on failure. Each test works in its own temporary
 * directory, and the first two list it afterwards to catch stray files.
 */
#include "engine/platform/data_folder.hpp"

#include "common/headless_world.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using eng::DataFolder;

namespace {
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(DataFolder, WritesReplaceWholeFilesAndLeaveNoTemporaryFiles) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    EXPECT_FALSE(folder.exists("cache.json"));
    // The first text is the longer one, so a write that did not cut the old content would leave a
    // tail behind "second".
    EXPECT_EQ(folder.writeText("cache.json", "first, and longer than the second"), "");
    EXPECT_EQ(folder.writeText("cache.json", "second"), "");
    EXPECT_EQ(folder.readText("cache.json"), "second");
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    EXPECT_EQ(folder.writeBytes("icon_0.png", bytes), "");
    EXPECT_EQ(folder.readBytes("icon_0.png"), bytes);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"cache.json", "icon_0.png"}));

    EXPECT_EQ(folder.remove("icon_0.png"), "");
    EXPECT_EQ(folder.remove("icon_0.png"), ""); // already gone: not an error
    EXPECT_FALSE(folder.exists("icon_0.png"));
    EXPECT_EQ(folder.fullPath("cache.json"), dir.path() / "cache.json");
}

TEST(DataFolder, AFailedWriteLeavesTheFolderAsItWas) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    // A folder where the file should go: the final rename fails after the data was written.
    fs::create_directories(dir.path() / "cache.json");
    ASSERT_EQ(folder.writeText("kept.json", "kept"), "");
    const std::string problem = folder.writeText("cache.json", "lost");
    EXPECT_NE(problem.find("cache.json"), std::string::npos) << problem;
    EXPECT_TRUE(fs::is_directory(dir.path() / "cache.json"));
    EXPECT_EQ(folder.readText("kept.json"), "kept");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"cache.json", "kept.json"})); // no temporary file left
}

TEST(DataFolder, NamesThatLeaveTheFolderAreRefused) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "inner");
    // The store sits one level below the temporary directory, so a file that escaped through "../"
    // would land where the test can look for it.
    DataFolder folder(dir.path() / "inner");
    // The explicit length keeps the zero byte inside the name; without it the string would end at
    // "a", an ordinary name.
    for (const std::string& name : std::vector<std::string>{"../escaped.json", "sub/file.json", "..", ".", "", std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_NE(folder.writeText(name, "x"), "");
        EXPECT_FALSE(folder.exists(name));
        EXPECT_FALSE(folder.readText(name));
    }
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.json"));
    // Braces are needed: with parentheses this line would declare a function.
    DataFolder none{fs::path()};
    EXPECT_NE(none.writeText("cache.json", "x"), ""); // no data folder: nothing is written anywhere
}
