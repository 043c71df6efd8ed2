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
// Reads never touch the file; writes are queued and saved together by flush(), which the
// engine calls at the end of every frame. A file SQLite reports damaged is moved aside, never
// deleted, and the store starts empty; a file that cannot be opened for another reason (in
// use, a full disk, permissions) is left alone and the store runs in memory.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    struct Entry {
        enum class Type { Integer, Float, Text };
        std::string key;
        Type type;
        Value value;
    };

    // ReadOnly loads the file's values and never writes it (for a second game on one data folder).
    enum class Access { Save, ReadOnly, ReadOnlyExclusive };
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

    std::vector<Entry> entries() const; // sorted by key
    bool isPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

private:
    void open(Access access);
    void loadWithoutSharedIndex();
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    // Queued changes by key; an empty optional deletes the key. clearAll_ empties the
    // table before they are applied.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool clearAll_ = false;
    bool flushFailing_ = false;

    // Declared before the statements so that they are finalized before it closes.
    detail::SqliteDatabase db_;
    detail::SqliteStatement upsert_;
    detail::SqliteStatement remove_;
    detail::SqliteStatement clear_;
};

} // namespace eng
