/*
 * Checks how the game finds its content folder when installed, and how the list of XDG data
 * folders is read. The first test builds a small installation in a scratch folder, passes the
 * parsed list to findContent and compares both the folder found and the places searched. The
 * second feeds xdgDataDirs directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/installed_data.hpp"
#include "common/headless_world.hpp"

namespace fs = std::filesystem;

TEST(InstalledDataTest, ContentIsTakenFromTheFirstPlaceThatHoldsIt) {
    // prefix/games/skyshift beside an optional content folder, the prefix's share and one data folder.
    struct Case {
        const char* name;
        // Each row drops the place that won in the row before, so the next in order has to take
        // over.
        bool beside, inPrefix, inDataFolder;
        const char* expected; // relative to the scratch folder, or "" for none
    };
    const Case cases[] = {
        {"the build folder's link beside the program wins", true, true, true, "prefix/games/content"},
        {"the prefix the program is installed in", false, true, true, "prefix/share/skyshift/content"},
        {"a data folder of $XDG_DATA_DIRS", false, false, true, "data/skyshift/content"},
        {"nowhere", false, false, false, ""},
    };
    for (const auto& c : cases) {
        test::TempDir root;
        const fs::path program = root.path() / "prefix/games/skyshift";
        // Only build.json is written, as that file is what marks a folder as content.
        if (c.beside) root.write("prefix/games/content/build.json", "{}");
        if (c.inPrefix) root.write("prefix/share/skyshift/content/build.json", "{}");
        if (c.inDataFolder) root.write("data/skyshift/content/build.json", "{}");
        // A folder without the build list is not content.
        fs::create_directories(root.path() / "empty/skyshift/content");
        // The folder without a build list comes first, so the search must pass over it to reach
        // "data".
        const auto dirs = skyshift::xdgDataDirs((root.path() / "empty").string().append(":").append((root.path() / "data").string()).c_str());

        const auto search = skyshift::findContent(program, dirs);
        if (*c.expected) {
            ASSERT_TRUE(search.found) << c.name;
            EXPECT_EQ(*search.found, root.path() / c.expected) << c.name;
        } else {
            EXPECT_FALSE(search.found) << c.name;
        }
        // The same four places are expected in every row, so the list is complete even when the
        // first place already holds the content.
        const std::vector<fs::path> order = {root.path() / "prefix/games/content", root.path() / "prefix/share/skyshift/content",
                                             root.path() / "empty/skyshift/content", root.path() / "data/skyshift/content"};
        EXPECT_EQ(search.searched, order) << c.name;
    }
}

TEST(InstalledDataTest, DataFoldersFollowTheXdgRules) {
    using V = std::vector<fs::path>;
    // An unset variable and an empty one both give the two default folders.
    EXPECT_EQ(skyshift::xdgDataDirs(nullptr), (V{"/usr/local/share", "/usr/share"}));
    EXPECT_EQ(skyshift::xdgDataDirs(""), (V{"/usr/local/share", "/usr/share"}));
    // Relative entries are ignored, repeats counted once, trailing slashes dropped.
    EXPECT_EQ(skyshift::xdgDataDirs("/opt/share:relative:/usr/share/:/opt/share::"), (V{"/opt/share", "/usr/share"}));
}
