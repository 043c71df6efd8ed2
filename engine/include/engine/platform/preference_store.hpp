#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Log;

namespace detail {
struct SqliteCloser { void operator()(sqlite3* db) const noexcept; };
struct SqliteFinalizer { void operator()(sqlite3_stmt* statement) const noexcept; };
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;
} // namespace detail

// Typed player preferences kept in memory and saved to one SQLite file (WAL mode).
// Reads never touch the file; writes are queued and saved together by save(), which the
// engine calls at the end of every frame. A file SQLite reports damaged is moved aside, never
// deleted, and the store starts empty; a file that cannot be opened or written for another
// reason (in use, a full disk, permissions, not a file) is left alone: the store keeps the
// changes queued, says why in savingProblem(), and tries again every retrySeconds until they
// are saved.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    struct Entry {
        enum class Type { Integer, Float, Text };
        std::string key;
        Type type;
        Value value;
    };

    // ReadOnly loads the file's values and writes nothing until resumeSaving() (for a second game
    // on one data folder, or a folder that cannot be written).
    enum class Access { Save, ReadOnly, ReadOnlyExclusive };
    // How a queued change of a key that another program changed in the file meanwhile is saved:
    // Latest stores this session's value; Add adds this session's change of an integer to the
    // file's value (a balance); Max keeps the larger integer (a level reached, a flag set); Min
    // keeps the smaller integer or floating-point value (a best time).
    enum class MergeRule { Latest, Add, Max, Min };
    static constexpr double retrySeconds = 1.0;
    PreferenceStore(std::filesystem::path file, Log& log, Access access = Access::Save);
    explicit PreferenceStore(Log& log); // memory only: nothing is saved
    static PreferenceStore inMemory(Log& log) { return PreferenceStore(log); }
    ~PreferenceStore(); // flushes

    // Others keep pointers to the store, so it stays where it was made.
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key stored with another type answers the default.
    int getInt(std::string_view key, int defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Saves every queued change in one transaction; without queued changes it does nothing.
    // On failure the changes stay queued for the next call.
    void flush();
    bool hasUnsavedChanges() const { return clearAll_ || !pending_.empty(); }

    // The end of a frame at `now` (seconds, any clock that only grows): saves what is queued;
    // while saving fails, tries again (opening the file first when it is not open) once every
    // retrySeconds, so that a broken disk costs no frame.
    void save(double now);
    // While held, nothing is written and savingProblem() is `reason`; resumeSaving() opens the
    // file for saving at once and saves what was queued meanwhile.
    void holdSaving(std::string reason);
    void resumeSaving();
    // Why changes cannot reach the file now, in words for the player ("the disk is full");
    // empty while they can, and for a store that lives in memory only.
    const std::string& savingProblem() const { return held_.empty() ? problem_ : held_; }
    void setMergeRule(std::string key, MergeRule rule) { mergeRules_.insert_or_assign(std::move(key), rule); }

    std::vector<Entry> entries() const; // sorted by key
    bool isPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

private:
    void open(Access access, bool immutable = false);
    void openReadOnly();
    void loadWithoutSharedIndex();
    bool reopen();
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    // What the file held when it was last read or saved: the base that merging compares with.
    std::map<std::string, Value, std::less<>> known_;
    std::map<std::string, MergeRule, std::less<>> mergeRules_;
    // Queued changes by key; an empty optional deletes the key. clearAll_ empties the
    // table before they are applied.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool clearAll_ = false;
    bool flushFailing_ = false;
    std::string problem_; // why the last open or save failed
    std::string held_;
    double nextAttempt_ = 0.0;
    bool retrying_ = false;

    // Declared before the statements so that they are finalized before it closes.
    detail::SqliteDatabase db_;
    detail::SqliteStatement upsert_;
    detail::SqliteStatement remove_;
    detail::SqliteStatement clear_;
};

} // namespace eng
