/*
 * Exercises the SQLite-backed preference store through real files: typed values, deletions, failed
 * saves, damaged or unreachable files, killed processes and merging with another writer. Most
 * tests change a store, let it go out of scope or flush it, and then open a second store on the
 * same path to see what reached the disk. The fixture gives each of them a private folder and a
 * log whose error count shows whether a problem was reported, and how often. Helpers write raw
 * bytes or run SQL behind the store's back to set up the faults.
 */
#include "engine/platform/preference_store.hpp"

#include "engine/base/log.hpp"

#include <gtest/gtest.h>

#include "common/killed_child.hpp"
#include "common/text_files.hpp"
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::Log;
using eng::PreferenceStore;
using Type = PreferenceStore::Entry::Type;

namespace {


// Replaces the whole file. The temporary stream is destroyed at the end of the statement, so the
// bytes are written and the file closed when this returns.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs one or more statements over a connection of its own, so it can change a file that a store
// has open. A failed open ends only this helper, not the calling test.
void sql(const fs::path& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, statements, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so SQLite must free it; null is fine when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    // Directory order is unspecified. Sorting also puts a moved database ahead of its "-wal"
    // companion, whose name is the same with a suffix, so callers can take element 0 as the
    // database.
    std::sort(found.begin(), found.end());
    return found;
}

// Unlike ==, this tells -0.0f from 0.0f, which the round trip must preserve.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Reads with the getter of the expected type and a default that differs from the expected value. A
// missing entry or one of another type therefore fails instead of passing by luck.
void expectStored(const PreferenceStore& store, const std::string& key, const PreferenceStore::Value& expected) {
    SCOPED_TRACE("key " + key);
    ASSERT_TRUE(store.hasKey(key));
    if (const int* i = std::get_if<int>(&expected)) {
        // Flipping the lowest bit gives a default that can't equal the value: 0 becomes 1, 7
        // becomes 6. It can't overflow at the int limits either.
        EXPECT_EQ(store.getInt(key, *i ^ 1), *i);
    } else if (const float* f = std::get_if<float>(&expected)) {
        const float read = store.getFloat(key, -123.0f);
        EXPECT_TRUE(sameBits(read, *f)) << read << " != " << *f;
    } else {
        EXPECT_EQ(store.getString(key, "<default>"), std::get<std::string>(expected));
    }
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and random number together keep test processes that run at the same time out
        // of each other's folders.
        dir = fs::temp_directory_path() /
              ("prefs-store-test-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        file = dir / "prefs.db";
    }
    // Runs after the test body has ended, so stores local to it have already closed their files.
    void TearDown() override { fs::remove_all(dir); }

    Log log{Log::Options{.toStderr = false, .file = {}}};
    fs::path dir;
    fs::path file;
};

// Values picked for what storage tends to lose: the int limits, the sign of zero, infinity, empty
// text, and quotes that would break SQL built by pasting. The text with a nul passes its length,
// 3, because the constructor would otherwise stop after "a".
const std::vector<std::pair<std::string, PreferenceStore::Value>> roundTripCases = {
    {"zero", 0},
    {"negative", -7},
    {"int max", std::numeric_limits<int>::max()},
    {"int min", std::numeric_limits<int>::min()},
    {"sounds", 0.35f},
    {"negative zero", -0.0f},
    {"tiny", 1e-30f},
    {"infinity", std::numeric_limits<float>::infinity()},
    {"Mode", std::string("CareerMode")},
    {"empty text", std::string()},
    {"it's \"quoted\"; DROP TABLE prefs; --", std::string("'); DELETE FROM prefs; --")},
    {"embedded nul", std::string("a\0b", 3)},
    {"unicode \xc3\xbc", std::string("\xe6\x97\xa5\xe6\x9c\xac")},
};

void setValue(PreferenceStore& store, const std::string& key, const PreferenceStore::Value& value) {
    // The type held by the variant picks the setter at compile time, so each branch is compiled
    // only for the type it accepts. Anything other than int or float goes to setString().
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) store.setInt(key, v);
            else if constexpr (std::is_same_v<T, float>) store.setFloat(key, v);
            else store.setString(key, v);
        },
        value);
}

TEST_F(PreferenceStoreTest, ValuesRoundTripBeforeFlushAndAfterReopening) {
    {
        PreferenceStore store(file, log);
        ASSERT_TRUE(store.isPersistent());
        for (const auto& [key, value] : roundTripCases) setValue(store, key, value);
        // A separate loop, so that a key that overwrote another one would show up.
        for (const auto& [key, value] : roundTripCases) expectStored(store, key, value);
        store.flush();
        EXPECT_FALSE(store.hasUnsavedChanges());
    }
    PreferenceStore reopened(file, log);
    for (const auto& [key, value] : roundTripCases) expectStored(reopened, key, value);
    // Also catches leftover or duplicate entries, which the lookups by key would miss.
    EXPECT_EQ(reopened.entries().size(), roundTripCases.size());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0u);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0u);
}

TEST_F(PreferenceStoreTest, MissingKeyOrOtherTypeReadsTheDefault) {
    {
        // There is no flush() in this block; the reads below depend on the destructor saving.
        PreferenceStore store(file, log);
        store.setInt("int", 5);
        store.setFloat("float", 2.5f);
        store.setString("text", "hello");
        store.setInt("retyped", 3);
        store.setString("retyped", "now text");
    }
    PreferenceStore store(file, log);
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_EQ(store.getInt("missing", 42), 42);
    EXPECT_EQ(store.getFloat("missing", 4.5f), 4.5f);
    EXPECT_EQ(store.getString("missing", "dflt"), "dflt");

    // A value of another type is not converted: the stored 5 is not read as 5.0f.
    EXPECT_EQ(store.getFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("int", "dflt"), "dflt");
    EXPECT_EQ(store.getInt("float", -1), -1);
    EXPECT_EQ(store.getString("float", "dflt"), "dflt");
    EXPECT_EQ(store.getInt("text", -1), -1);
    EXPECT_EQ(store.getFloat("text", -1.0f), -1.0f);
    // The later string replaced the int under the same key, so the int getter has nothing to
    // return.
    EXPECT_EQ(store.getInt("retyped", -1), -1);
    EXPECT_EQ(store.getString("retyped", "dflt"), "now text");
}

TEST_F(PreferenceStoreTest, DeletionsSurviveReopening) {
    {
        PreferenceStore store(file, log);
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setString("c", "three");
        // Puts "b" in the file first, so the deletion has to remove a stored row and not just a
        // pending change.
        store.flush();
        store.deleteKey("b");
        EXPECT_FALSE(store.hasKey("b"));
    }
    {
        PreferenceStore store(file, log);
        EXPECT_TRUE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_TRUE(store.hasKey("c"));
        store.deleteAll();
        EXPECT_TRUE(store.entries().empty());
    }
    {
        PreferenceStore store(file, log);
        EXPECT_TRUE(store.entries().empty());
        // Writes after a wipe in the same frame must land after it.
        store.setInt("old", 1);
        // Writes "old" to the file, so the wipe has a stored row to clear while "new" is still
        // pending.
        store.flush();
        store.deleteAll();
        store.setInt("new", 2);
    }
    PreferenceStore store(file, log);
    ASSERT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(store.getInt("new", 0), 2);
}

TEST_F(PreferenceStoreTest, EntriesAreSortedByKeyWithTheirTypes) {
    PreferenceStore store = PreferenceStore::inMemory(log);
    store.setString("b", "x");
    store.setFloat("c", 0.5f);
    store.setInt("a", 7);
    const auto entries = store.entries();
    // Fatal on a mismatch, as the indexing below would otherwise run past the end.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].type, Type::Integer);
    EXPECT_EQ(std::get<int>(entries[0].value), 7);
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].type, Type::Text);
    EXPECT_EQ(std::get<std::string>(entries[1].value), "x");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].type, Type::Float);
    EXPECT_EQ(std::get<float>(entries[2].value), 0.5f);
}

TEST_F(PreferenceStoreTest, FlushWithoutChangesLeavesTheFileAlone) {
    PreferenceStore store(file, log);
    store.setInt("level", 3);
    store.setFloat("sounds", 0.35f);
    store.flush();
    // SQLite appends commits to this log while the store is open, so a needless write could show
    // up here and not in the main file. Both are compared.
    const fs::path wal = file.string() + "-wal";
    const std::string mainBefore = test::readTextOrEmpty(file);
    const std::string walBefore = test::readTextOrEmpty(wal);
    // Guards the comparison at the end, which would prove little if both reads of the log were
    // empty.
    ASSERT_FALSE(walBefore.empty());

    for (int frame = 0; frame < 100; ++frame) store.flush();
    // Setting what is already stored is not a change either.
    store.setInt("level", 3);
    store.setFloat("sounds", 0.35f);
    EXPECT_FALSE(store.hasUnsavedChanges());
    store.flush();

    EXPECT_TRUE(test::readTextOrEmpty(file) == mainBefore);
    EXPECT_TRUE(test::readTextOrEmpty(wal) == walBefore);
}

TEST_F(PreferenceStoreTest, FailedFlushKeepsChangesForTheNextTry) {
    PreferenceStore store(file, log);
    store.setInt("a", 1);
    store.flush();
    // Removes the table under the open store, so that its next write fails although the file
    // itself can still be opened.
    sql(file, "DROP TABLE prefs");

    store.setInt("b", 2);
    for (int frame = 0; frame < 3; ++frame) store.flush();
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1u) << "a failing flush is reported once, not every frame";
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(store.getInt("b", 0), 2);

    // Recreates the table with the same columns, after which the pending change can be written
    // without setting it again.
    sql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    store.flush();
    EXPECT_FALSE(store.hasUnsavedChanges());

    PreferenceStore reopened(file, log);
    // Checks only "b"; the stored "a" went with the dropped table.
    EXPECT_EQ(reopened.getInt("b", 0), 2);
}

// A way to damage the file. make is a plain function pointer, so the lambdas can't capture
// anything and get the path as an argument.
struct CorruptCase {
    const char* name;
    void (*make)(const fs::path& file);
};

const CorruptCase corruptCases[] = {
    {"garbage bytes",
     [](const fs::path& file) { writeBytes(file, std::string(4096, '\x5a') + "definitely not sqlite"); }},
    {"other schema", [](const fs::path& file) { sql(file, "CREATE TABLE prefs(name TEXT, setting BLOB)"); }},
    {"truncated database",
     [](const fs::path& file) {
         // About 2000 rows of 200 characters, some 400 KB, spread over many pages, so halving the
         // file cuts off pages that the database still refers to. The DELETE journal mode keeps
         // all data in the main file, where the cut takes effect.
         sql(file, "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                   "type INTEGER NOT NULL, value);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                   "INSERT INTO prefs SELECT 'key' || i, 2, printf('%.200c', 'x') FROM n;");
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
};

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const CorruptCase& c : corruptCases) {
        SCOPED_TRACE(c.name);
        // Clears the files moved aside by the previous case; the count of exactly one below
        // depends on it.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        log.clear();
        c.make(file);
        // Has to be read before the store opens, since by then the path holds a new database.
        const std::string original = test::readTextOrEmpty(file);

        {
            PreferenceStore store(file, log);
            EXPECT_TRUE(store.isPersistent());
            EXPECT_TRUE(store.entries().empty());
            const auto moved = filesStartingWith(dir, "prefs.db.corrupt-");
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_TRUE(test::readTextOrEmpty(moved[0]) == original) << "the moved file must keep its bytes";
            EXPECT_EQ(log.count(eng::LogLevel::Error), 1u);
            EXPECT_TRUE(log.contains(file.string()));
            EXPECT_TRUE(log.contains(moved[0].string()));
            store.setInt("after", 9);
        }
        // Drops the expected error of the first opening, so the count below shows that the
        // replacement file opens without one.
        log.clear();
        PreferenceStore reopened(file, log);
        EXPECT_EQ(reopened.getInt("after", 0), 9);
        EXPECT_EQ(log.count(eng::LogLevel::Error), 0u);
    }
}

TEST_F(PreferenceStoreTest, CompanionFilesMoveWithTheirDatabase) {
    writeBytes(file, std::string(8192, '\x01'));
    writeBytes(file.string() + "-wal", "wal bytes");
    { PreferenceStore store(file, log); }
    const auto moved = filesStartingWith(dir, "prefs.db.corrupt-");
    ASSERT_FALSE(moved.empty());
    // SQLite finds a log by the database name plus "-wal", so the moved pair must keep that
    // relation for the log to remain usable.
    const fs::path movedWal = moved[0].string() + "-wal";
    ASSERT_TRUE(fs::exists(movedWal));
    EXPECT_EQ(test::readTextOrEmpty(movedWal), "wal bytes");
}

TEST_F(PreferenceStoreTest, RepeatedCorruptionKeepsEveryMovedFile) {
    for (const char* bytes : {"first garbage file, long enough to be a header.........................",
                              "second garbage file, long enough to be a header........................"}) {
        // Overwrites the fresh database left by the previous round, so the second store meets a
        // damaged file while the first moved one is still there. It must pick another name for it.
        writeBytes(file, bytes);
        PreferenceStore store(file, log);
        EXPECT_TRUE(store.entries().empty());
    }
    std::vector<std::string> contents;
    // Compares contents instead of names, so the test does not depend on how the suffix is chosen.
    for (const auto& moved : filesStartingWith(dir, "prefs.db.corrupt-")) contents.push_back(test::readTextOrEmpty(moved));
    std::sort(contents.begin(), contents.end());
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_TRUE(contents[0].starts_with("first"));
    EXPECT_TRUE(contents[1].starts_with("second"));
}

TEST_F(PreferenceStoreTest, UnusableLocationFallsBackToMemory) {
    // A plain file as the parent folder: neither the folder nor the database in it can be created.
    const fs::path blocker = dir / "not-a-folder";
    writeBytes(blocker, "plain file");
    PreferenceStore store(blocker / "prefs.db", log);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains((blocker / "prefs.db").string()));

    store.setString("Mode", "CareerMode");
    // With no file behind the store, flushing must neither lose the value nor disturb the blocking
    // file.
    store.flush();
    EXPECT_EQ(store.getString("Mode", ""), "CareerMode");
    EXPECT_EQ(test::readTextOrEmpty(blocker), "plain file");
}

TEST_F(PreferenceStoreTest, FileLockedByAnotherProgramIsLeftAlone) {
    sql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
              "INSERT INTO prefs VALUES('LEVEL', 0, 3)");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In DELETE journal mode an exclusive transaction shuts out readers too, whereas in WAL mode
    // they could still read. The store therefore can't even look at the contents.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        PreferenceStore store(file, log);
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(log.count(eng::LogLevel::Error), 1u);
        EXPECT_TRUE(filesStartingWith(dir, "prefs.db.corrupt-").empty());
    }
    // Ends the lock, so the second store can open the file and find the row written at the start.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    PreferenceStore store(file, log);
    EXPECT_EQ(store.getInt("LEVEL", 0), 3);
}

// Faults that say nothing about the file's contents: the file stays where it is, untouched,
// the store runs in memory for the session, and the stored progress is there once the fault
// is gone.
TEST_F(PreferenceStoreTest, HealthyFileThatCannotBeOpenedIsLeftAlone) {
    // A fault to set up before opening and the step that undoes it. mend has to restore the file
    // exactly, as the stored value is read back afterwards.
    struct Case {
        const char* what;
        std::function<void()> fault, mend;
    };
    const fs::path wal = file.string() + "-wal";
    // The lambdas hold the paths by reference, so these must outlive the list. The remove() calls
    // that undo a folder work only while it is empty, so they also need the store to have put
    // nothing inside.
    std::vector<Case> cases = {
        {"log file is a folder", [&] { fs::create_directory(wal); }, [&] { fs::remove(wal); }},
        {"database path is a folder", [&] { fs::rename(file, dir / "kept.db"); fs::create_directory(file); },
         [&] { fs::remove(file); fs::rename(dir / "kept.db", file); }},
    };
    if (::geteuid() != 0) // permissions do not stop root
        cases.push_back({"file the user may not read", [&] { fs::permissions(file, fs::perms::none); },
                         [&] { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        {
            // Saves 80 through the destructor, giving the file a healthy state to come back to.
            PreferenceStore store(file, log);
            store.setInt("COINSEARNED", 80);
        }
        log.clear();
        c.fault();
        {
            PreferenceStore store(file, log);
            EXPECT_FALSE(store.isPersistent());
            EXPECT_EQ(log.count(eng::LogLevel::Error), 1u);
            EXPECT_TRUE(log.contains(file.string()));
            store.setInt("COINSEARNED", 90); // kept for the session only
            EXPECT_EQ(store.getInt("COINSEARNED", 0), 90);
        }
        EXPECT_TRUE(filesStartingWith(dir, "prefs.db.corrupt-").empty());
        c.mend();
        PreferenceStore store(file, log);
        EXPECT_TRUE(store.isPersistent());
        // The 90 set during the fault lived in memory only, so the file must still say 80.
        EXPECT_EQ(store.getInt("COINSEARNED", 0), 80);
    }
}

namespace {
// A tmpfs of a few hundred kilobytes, mounted for the test; needs root.
class SmallDisk {
public:
    SmallDisk() {
        // A writable array, because mkdtemp() replaces the X characters in place with the name it
        // chose.
        char pattern[] = "/tmp/skyshift-small-disk-XXXXXX";
        if (!::mkdtemp(pattern)) return;
        path_ = pattern;
        mounted_ = ::mount("tmpfs", pattern, "tmpfs", 0, "size=512k") == 0;
        // Read straight after mount(), before another call can change errno.
        if (!mounted_) problem_ = std::strerror(errno);
    }
    ~SmallDisk() {
        // MNT_DETACH unmounts even if a file on the disk is still open. The empty folder can be
        // removed only after that, and the error_code overload keeps the destructor from throwing.
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove(path_, ec);
    }
    bool mounted() const { return mounted_; }
    const std::string& problem() const { return problem_; }
    const fs::path& path() const { return path_; }
    // Writes a filler file until the disk is full.
    void fill() const {
        // Appending lets repeated calls extend an existing filler. The 4096-byte blocks go first;
        // the loop below then tries 512, 256 and so on down to 1 byte to use up what is left.
        const int fd = ::open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {}
        for (std::size_t small = 512; small > 0; small /= 2)
            while (::write(fd, block.data(), small) > 0) {}
        ::close(fd);
    }
    void makeRoom() const { fs::remove(path_ / "filler"); }

private:
    fs::path path_;
    bool mounted_ = false;
    std::string problem_;
};
} // namespace

// A full disk is not a damaged store: what was saved before stays, a save that fails is kept in
// memory and tried again, and nothing is moved aside.
TEST(PreferenceStoreFullDiskTest, ProgressStoredBeforeTheDiskFilledIsThereAfterSpaceReturns) {
    if (::geteuid() != 0) GTEST_SKIP() << "the full-disk test mounts a small tmpfs, which needs root";
    // Declared ahead of the stores, so it is destroyed after them and they close their files
    // before the disk goes away.
    const SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs: " << disk.problem();
    const fs::path file = disk.path() / "prefs.sqlite";
    Log log{Log::Options{.toStderr = false, .file = {}}};
    auto noneMovedAside = [&] {
        for (const auto& entry : fs::directory_iterator(disk.path()))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    };
    {
        PreferenceStore store(file, log);
        ASSERT_TRUE(store.isPersistent());
        store.setInt("COINSEARNED", 100);
        store.setInt("LEVEL", 3);
        // Establishes 100 and 3 as the progress that the full disk must not harm.
        store.flush();
        ASSERT_FALSE(store.hasUnsavedChanges());

        disk.fill();
        store.setInt("COINSEARNED", 110);
        store.setString("Mode", std::string(64 * 1024, 'x')); // more than any free page could hold
        store.flush();
        EXPECT_TRUE(store.hasUnsavedChanges()) << "the save cannot have fit";
        EXPECT_EQ(store.savingProblem(), "the disk is full");
        // Reads keep returning the newest value even though the file still holds the older one.
        EXPECT_EQ(store.getInt("COINSEARNED", 0), 110);
        EXPECT_EQ(log.count(eng::LogLevel::Error), 1u);
        store.flush(); // the next frame tries again, quietly
        EXPECT_EQ(log.count(eng::LogLevel::Error), 1u);

        disk.makeRoom();
        // Writes the coins and the 64 KiB text that were held back, without either being set
        // again.
        store.flush();
        EXPECT_FALSE(store.hasUnsavedChanges());
        EXPECT_EQ(store.savingProblem(), "");
        // Left for the destructor to save; the last check of this test reads it back.
        store.setString("Mode", "CareerMode");
    }
    noneMovedAside();

    // The next run starts on a full disk: the stored progress is read and kept.
    disk.fill();
    log.clear();
    {
        // Whether this store can save on the full disk is left open; only the reads matter here.
        PreferenceStore store(file, log);
        EXPECT_EQ(store.getInt("COINSEARNED", 0), 110);
        EXPECT_EQ(store.getInt("LEVEL", 0), 3);
    }
    noneMovedAside();
    disk.makeRoom();
    PreferenceStore store(file, log);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("COINSEARNED", 0), 110);
    EXPECT_EQ(store.getString("Mode", ""), "CareerMode");
}

// A child process saves like the engine does at the end of its frames, then dies without
// running any destructor; whatever a flush returned from must be on disk.
TEST_F(PreferenceStoreTest, FlushedValuesSurviveAKilledProcess) {
    test::runInKilledChild([&] {
        // The child has its own copy of memory, so nothing it logged would reach the fixture's
        // log.
        Log childLog(Log::Options{.toStderr = false, .file = {}});
        PreferenceStore store(file, childLog);
        store.setInt("LEVEL", 4);
        store.setInt("dropped", 1);
        store.setString("Mode", "free");
        store.flush();
        // Deletes a row that the first flush stored and goes out together with the new float, so
        // one flush has to carry both kinds of change.
        store.deleteKey("dropped");
        store.setFloat("sounds", 0.35f);
        store.flush();
        store.setString("Mode", "CareerMode");
        store.flush();
        store.setInt("never flushed", 1); // may or may not survive
    });
    // A fatal assertion inside the helper returns only from the helper, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;

    PreferenceStore store(file, log);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0u);
    EXPECT_EQ(store.getInt("LEVEL", 0), 4);
    EXPECT_FALSE(store.hasKey("dropped"));
    EXPECT_TRUE(sameBits(store.getFloat("sounds", 0.0f), 0.35f));
    EXPECT_EQ(store.getString("Mode", ""), "CareerMode");
    EXPECT_TRUE(filesStartingWith(dir, "prefs.db.corrupt-").empty());
}


// Returns SQLite's verdict on the file: "ok" if it is whole, otherwise the first problem found, or
// "cannot open" if the check could not run. Without the create flag a missing file is an error,
// not a new empty database. Opening for writing lets SQLite recover a log left by a killed
// process.
std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Finalizing frees the row's text, so it had to be copied into result before this point.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// Children that save a frame's coin, distance and mode together, as the engine does at the end
// of a frame, are killed at random moments, 200 times in a row, each one going on from what the
// last one left. After every kill the file is whole, the three values are from one frame, and
// that frame is no older than the last one whose save had returned.
TEST_F(PreferenceStoreTest, TwoHundredKillsDuringWritesLoseNoFinishedFrame) {
    // The fixed seed repeats the same series of lifetimes, from 0 to 15 ms, although where each
    // kill lands still depends on timing.
    std::mt19937 chance(20261224);
    std::uniform_int_distribution<int> lifeMicroseconds(0, 15'000);
    int lastFinished = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // The child reports each saved frame number through this pipe; what it wrote stays
        // readable after it is killed.
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        // The parent's store from the previous round is closed by now, so no SQLite connection is
        // carried into the child, which SQLite forbids.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(reports[0]);
            Log childLog(Log::Options{.toStderr = false, .file = {}});
            PreferenceStore store(file, childLog);
            // Continues after the stored frame and has no end condition. The child must never
            // leave this loop normally, or it would run the rest of the parent's test.
            for (int frame = store.getInt("Coins", 0) + 1;; ++frame) {
                store.setInt("Coins", frame);
                // Halves of these small integers are exact in a float, so the parent can compare
                // the result bit for bit.
                store.setFloat("Distance", static_cast<float>(frame) * 0.5f);
                store.setString("Mode", "frame " + std::to_string(frame));
                store.flush();
                // Sent only after flush() has returned, so a number in the pipe means that frame
                // is finished. _exit() leaves without running the cleanup inherited from the
                // parent.
                if (::write(reports[1], &frame, sizeof frame) != sizeof frame) _exit(1);
            }
        }
        ::close(reports[1]);
        ::usleep(static_cast<useconds_t>(lifeMicroseconds(chance)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";
        // Drains the reports in order, so the last one wins. The read ends with 0 instead of
        // blocking because the child is dead and the parent has closed its own write end.
        for (int frame = 0; ::read(reports[0], &frame, sizeof frame) == sizeof frame;) lastFinished = frame;
        ::close(reports[0]);

        if (!fs::exists(file)) {
            ASSERT_EQ(lastFinished, 0) << "the file went away";
            continue; // killed before the first open got as far
        }
        ASSERT_EQ(integrityOf(file), "ok");
        PreferenceStore store(file, log);
        const int coins = store.getInt("Coins", 0);
        ASSERT_GE(coins, lastFinished) << "a finished frame's save was lost";
        // With 41 as the last report, the kill may have come between saving 42 and reporting it,
        // so 42 is accepted. 43 is not, as the child reports 42 before it starts on 43.
        ASSERT_LE(coins, lastFinished + 1) << "only the frame in flight may have landed unreported";
        // Coins of 0 means no frame was saved, so Distance is missing and reads -1. The default
        // "frame 0" below covers the same case for Mode.
        ASSERT_TRUE(sameBits(store.getFloat("Distance", -1.f), static_cast<float>(coins) * 0.5f) || coins == 0);
        ASSERT_EQ(store.getString("Mode", "frame 0"), "frame " + std::to_string(coins)) << "values of one frame";
        // Takes over a frame that was saved but not reported, making it the lower limit for the
        // next round.
        lastFinished = coins;
    }
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0u);
    EXPECT_TRUE(filesStartingWith(dir, "prefs.db.corrupt-").empty());
    EXPECT_GT(lastFinished, 100) << "the children got to write";
}

} // namespace

namespace {

// Another game saved into the file while this session could not: keys this session left alone
// take the file's values, and each change of this session is merged by its key's rule.
TEST_F(PreferenceStoreTest, ChangesQueuedWhileSavingWasHeldAreMergedWithWhatAnotherGameSaved) {
    {
        // The common starting point. The session below reads these values before the other store
        // changes them, so 100 coins is the base for what each side earned.
        PreferenceStore first(file, log);
        first.setInt("COINSEARNED", 100);
        first.setInt("UNLOCKLEVEL", 2);
        first.setInt("playerTwo", 0);
        first.setString("Mode", "free");
        first.setInt("LEVEL", 1);
        first.setFloat("BestTime1", 30.f);
        first.setFloat("BestTime2", 40.f);
        first.setInt("BestCoins1", 10);
    }
    PreferenceStore session(file, log, PreferenceStore::Access::ReadOnly);
    session.setMergeRule("COINSEARNED", PreferenceStore::MergeRule::Add);
    session.setMergeRule("UNLOCKLEVEL", PreferenceStore::MergeRule::Max);
    session.setMergeRule("playerTwo", PreferenceStore::MergeRule::Max);
    session.setMergeRule("BestTime1", PreferenceStore::MergeRule::Min);
    session.setMergeRule("BestTime2", PreferenceStore::MergeRule::Min);
    session.setMergeRule("BestCoins1", PreferenceStore::MergeRule::Max);
    session.holdSaving("another game is using this data folder");
    EXPECT_EQ(session.savingProblem(), "another game is using this data folder");
    session.setInt("COINSEARNED", 180); // earned 80
    session.setInt("UNLOCKLEVEL", 3);
    session.setInt("playerTwo", 1);
    session.setString("Mode", "CareerMode");
    session.setInt("new key", 7);
    session.setFloat("BestTime1", 25.f); // beaten here, beaten further there
    session.setFloat("BestTime2", 35.f); // beaten here, a worse ride there
    session.setInt("BestCoins1", 12);
    // Must not write while saving is held, so the changes stay queued.
    session.save(10.0);
    EXPECT_TRUE(session.hasUnsavedChanges());
    {
        // Opens and closes while the session is held, so its values are in the file before the
        // merge.
        PreferenceStore other(file, log);
        other.setInt("COINSEARNED", 150); // earned 50
        other.setInt("UNLOCKLEVEL", 4);
        other.setString("Mode", "free again");
        other.setInt("LEVEL", 5);
        other.setFloat("BestTime1", 20.f);
        other.setFloat("BestTime2", 45.f);
        other.setInt("BestCoins1", 9);
    }
    session.resumeSaving();
    EXPECT_EQ(session.savingProblem(), "");
    EXPECT_FALSE(session.hasUnsavedChanges());
    // Add applies the session's gain to the file's value: 150 + (180 - 100) = 230. Max picks 4
    // over 3 levels and 12 over 9 coins; Min picks 20 over 25 and 35 over 45. Mode has no rule, so
    // the session's change wins, and LEVEL, unchanged here, takes the file's 5.
    const std::vector<std::pair<std::string, PreferenceStore::Value>> expected = {
        {"COINSEARNED", 230},       {"UNLOCKLEVEL", 4}, {"playerTwo", 1},
        {"Mode", std::string("CareerMode")}, {"LEVEL", 5}, {"new key", 7},
        {"BestTime1", 20.f}, {"BestTime2", 35.f}, {"BestCoins1", 12},
    };
    // A second reader, as the merged values must be both in the file and in the session's own
    // memory.
    const PreferenceStore reread(file, log);
    for (const auto& [key, value] : expected) {
        expectStored(session, key, value);
        expectStored(reread, key, value);
    }
}

// Something that is not a file where the file should be: never opened (a pipe would block the
// read), the reason is given, and a retry comes only once a retry interval has passed.
TEST_F(PreferenceStoreTest, RetriesWaitTheIntervalAndSaveWhatWasQueued) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    PreferenceStore store(file, log);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.savingProblem(), "prefs.db is not a regular file");
    store.setInt("COINSEARNED", 80);
    // The interval is counted from this save, made while the pipe is still in the way.
    store.save(100.0);
    fs::remove(file);
    store.save(100.0 + PreferenceStore::retrySeconds / 2);
    EXPECT_TRUE(store.hasUnsavedChanges()) << "no retry before the interval";
    EXPECT_FALSE(fs::exists(file));
    // Exactly one full interval later, so the limit itself already counts as passed.
    store.save(100.0 + PreferenceStore::retrySeconds);
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(store.savingProblem(), "");
    EXPECT_TRUE(store.isPersistent());
    // The first store is still open here, so the value must have come from the save and not from a
    // destructor.
    EXPECT_EQ(PreferenceStore(file, log).getInt("COINSEARNED", 0), 80);
}

// An hour of saving frames keeps the write-ahead log small: it is copied back and cut short
// long before it could fill a small disk.
TEST_F(PreferenceStoreTest, WriteAheadLogStaysSmallOverManySaves) {
    PreferenceStore store(file, log);
    std::uintmax_t largest = 0;
    for (int frame = 1; frame <= 5000; ++frame) {
        // A different value each time, so each round has something to write.
        store.setInt("COINSEARNED", frame * 10);
        if (frame % 7 == 0) store.setString("Mode", "frame " + std::to_string(frame));
        store.save(frame / 60.0);
        std::error_code ec;
        // If the log is missing, file_size() returns the largest possible number, which would
        // break the limit below instead of counting as 0.
        largest = std::max(largest, fs::file_size(file.string() + "-wal", ec));
    }
    EXPECT_LE(largest, 300u * 1024) << "bytes in the -wal file at most";
    // Only two keys are rewritten over and over, so the main file must not grow with the number of
    // saves.
    EXPECT_LE(fs::file_size(file), 64u * 1024);
}

} // namespace
