// What a player meets when the progress cannot be saved: a notice on the screen, in the menu and
// in a level, for as long as it lasts; the progress is kept and saved once it can be, and a
// folder that cannot be written still shows the stored progress.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "common/headless_world.hpp"
#include "common/run_binary.hpp"
#include "engine/platform/data_folder_lock.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kCoinsScript = std::string(SKYSHIFT_TEST_DATA_DIR) + "/e2e/scripts/coins_and_ring.txt"; // earns 80
const std::string kNotice = "/SaveNotice/Text";

nlohmann::json readDump(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

std::string noticeOf(const nlohmann::json& dump) {
    const auto& texts = dump["texts"];
    return texts.contains(kNotice) ? texts[kNotice].get<std::string>() : std::string();
}

int storedCoins(const fs::path& file) {
    sqlite3* db = nullptr;
    int coins = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'COINSEARNED'", -1, &row, nullptr) == SQLITE_OK &&
            sqlite3_step(row) == SQLITE_ROW)
            coins = sqlite3_column_int(row, 0);
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return coins;
}

// Stores career level 1 in the folder, so that later runs need no --set.
void storeCareerLevelOne(const fs::path& data) {
    const auto run = test::runSkyshift({"--headless", "--seed", "1", "--data-dir", data.string(), "--set",
                                        "Mode=CareerMode", "--set", "LEVEL=1", "--scene", "For AI Testing", "--frames", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

test::ProcessResult rideCoins(const fs::path& data, const fs::path& dump, const std::string& seconds = "10",
                              const std::string& scene = "For AI Testing") {
    return test::runSkyshift({"--headless", "--seed", "1", "--data-dir", data.string(), "--scene", scene, "--seconds",
                              seconds, "--input", kCoinsScript, "--dump", dump.string()});
}

bool waitForLine(const fs::path& log, const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream in(log);
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (all.find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

// Each thing that can stand where the progress file should be: the run goes on, the notice
// names it in the menu and in a level, and the progress is saved in the next run once it is gone.
TEST(UnsavedProgressTest, NoticeNamesWhatStandsInTheWayAndTheProgressIsSavedOnceItIsGone) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> block;
        const char* notice;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "prefs.sqlite is a folder"},
        {"a dangling link", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone" / "prefs.sqlite", f); },
         "prefs.sqlite is a link to a missing file"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "prefs.sqlite is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempDir data, work;
        const fs::path file = data.path() / "prefs.sqlite";
        c.block(file);
        const std::string expected = std::string("Progress can't be saved: ") + c.notice;
        for (const char* scene : {"MenuScene", "For AI Testing"}) {
            SCOPED_TRACE(scene);
            const auto dumpFile = work.path() / "menu.json";
            const auto run = rideCoins(data.path(), dumpFile, "10", scene);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const auto dump = readDump(dumpFile);
            EXPECT_EQ(noticeOf(dump), expected);
            if (dump["scene"] == "For AI Testing") {
                EXPECT_NE(run.err.find("could not be saved"), std::string::npos) << "the log says the coins were lost";
            }
        }
        fs::remove(file);
        storeCareerLevelOne(data.path());
        const auto dumpFile = work.path() / "mended.json";
        const auto run = rideCoins(data.path(), dumpFile);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(noticeOf(readDump(dumpFile)), "") << "no notice once saving works";
        EXPECT_EQ(storedCoins(file), 80);
    }
}

// The notice is a text of its own that survives scene loads: from the splash into the menu.
TEST(UnsavedProgressTest, NoticeStaysAcrossSceneLoads) {
    const test::TempDir data, work;
    fs::create_directory(data.path() / "prefs.sqlite");
    const auto dumpFile = work.path() / "menu.json";
    const auto run = test::runSkyshift({"--headless", "--seed", "1", "--data-dir", data.path().string(), "--seconds",
                                        "6", "--dump", dumpFile.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = readDump(dumpFile);
    EXPECT_EQ(dump["scene"], "MenuScene") << "the splash has handed over";
    EXPECT_EQ(noticeOf(dump), "Progress can't be saved: prefs.sqlite is a folder");
}

// A second game on a folder another game holds shows the notice and, once the other game has
// gone, saves the coins it earned meanwhile on top of what the other stored.
TEST(UnsavedProgressTest, SecondGameSavesItsCoinsOnceTheFolderIsFree) {
    const test::TempDir data, work;
    storeCareerLevelOne(data.path());
    auto other = std::make_unique<eng::DataFolderLock>(data.path()); // the game that got there first
    ASSERT_TRUE(other->held());
    const auto dumpFile = work.path() / "second.json";
    auto second = std::async(std::launch::async, [&] { return rideCoins(data.path(), dumpFile, "6000"); });
    // Let go once the second game has found the folder taken and earned its coins.
    const bool refused = waitForLine(data.path() / "skyshift.log", "another game is using this data folder",
                                     std::chrono::seconds(30));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the coins come within 8 simulated seconds
    other.reset();
    const auto run = second.get();
    ASSERT_TRUE(refused) << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("claimed; saving progress again"), std::string::npos) << run.err;
    EXPECT_EQ(noticeOf(readDump(dumpFile)), "") << "the notice goes once saving works";
    EXPECT_EQ(storedCoins(data.path() / "prefs.sqlite"), 80);
}

// Another program holding SQLite's write lock on the file.
TEST(UnsavedProgressTest, FileLockedByAnotherProgramShowsTheNotice) {
    const test::TempDir data, work;
    storeCareerLevelOne(data.path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto dumpFile = work.path() / "locked.json";
    const auto run = rideCoins(data.path(), dumpFile);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(noticeOf(readDump(dumpFile)), "Progress can't be saved: another program is using prefs.sqlite");
}

namespace {
// A small tmpfs that can be made read-only, which binds root too; needs root.
class ReadOnlyDisk {
public:
    ReadOnlyDisk() {
        char pattern[] = "/tmp/skyshift-ro-disk-XXXXXX";
        if (!::mkdtemp(pattern)) return;
        path_ = pattern;
        mounted_ = ::mount("tmpfs", pattern, "tmpfs", 0, "size=4m") == 0;
        if (!mounted_) problem_ = std::strerror(errno);
    }
    ~ReadOnlyDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    bool mounted() const { return mounted_; }
    const std::string& problem() const { return problem_; }
    const fs::path& path() const { return path_; }
    bool makeReadOnly() const {
        return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m") == 0;
    }

private:
    fs::path path_;
    bool mounted_ = false;
    std::string problem_;
};
} // namespace

// A folder that cannot be written: the run shows the stored progress and the notice.
TEST(UnsavedProgressTest, ReadOnlyFolderShowsTheStoredProgressAndTheNotice) {
    std::unique_ptr<ReadOnlyDisk> disk;
    std::unique_ptr<test::TempDir> plain;
    fs::path data;
    if (::geteuid() == 0) {
        disk = std::make_unique<ReadOnlyDisk>();
        if (!disk->mounted()) GTEST_SKIP() << "root ignores permissions and a tmpfs cannot be mounted: " << disk->problem();
        data = disk->path() / "data";
    } else {
        plain = std::make_unique<test::TempDir>();
        data = plain->path() / "data";
    }
    const auto first = test::runSkyshift({"--headless", "--seed", "1", "--data-dir", data.string(), "--set",
                                          "COINSEARNED=630", "--set", "UNLOCKLEVEL=3", "--scene", "MenuScene", "--frames", "1"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    if (disk) {
        ASSERT_TRUE(disk->makeReadOnly()) << std::strerror(errno);
    } else {
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const test::TempDir work;
    const auto dumpFile = work.path() / "read-only.json";
    const auto run = test::runSkyshift({"--headless", "--seed", "1", "--data-dir", data.string(), "--scene",
                                        "MenuScene", "--seconds", "3", "--dump", dumpFile.string()});
    if (plain) fs::permissions(data, fs::perms::owner_all);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = readDump(dumpFile);
    EXPECT_EQ(dump["prefs"]["COINSEARNED"], 630) << "the stored progress, not an empty profile";
    EXPECT_EQ(dump["prefs"]["UNLOCKLEVEL"], 3);
    EXPECT_EQ(noticeOf(dump).rfind("Progress can't be saved: the data folder cannot be written (", 0), 0u)
        << noticeOf(dump);
}
