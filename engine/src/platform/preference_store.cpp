#include "engine/platform/preference_store.hpp"

#include "engine/base/log.hpp"
#include "engine/base/utf8.hpp"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <type_traits>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng {

namespace {

using Database = detail::SqliteDatabase;
using Statement = detail::SqliteStatement;

// Opening at start may wait briefly for another program's transaction; a frame's save or
// retry never waits.
constexpr int openBusyTimeoutMs = 250;

struct SqlError {
    int code;
    std::string message;
    bool damaged = false; // the file itself is not a readable preferences database
    int systemError = 0;  // errno of the failed system call, when there was one
};

// Small pages: a frame's save rewrites one page of the table, in the log and once more when
// the log is copied back, so the page size is what each saving frame costs the disk.
constexpr int pageSize = 512;
// The log is copied back into the file once it holds this many bytes of pages, and cut back to
// that size, so it stays far below what a small disk holds.
constexpr int walSizeLimit = 256 * 1024;

// Only a file SQLite itself calls damaged is moved aside; an I/O error, a full disk or a
// permission says nothing about the file's contents.
bool isDamage(const SqlError& e) {
    const int primary = e.code & 0xff;
    return e.damaged || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view what) {
    throw SqlError{rc, std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), false,
                   db ? sqlite3_system_errno(db) : 0};
}

void exec(sqlite3* db, const char* sql) {
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) fail(db, rc, sql);
}

// Steps a statement that returns no rows, then makes it ready for the next use.
void run(sqlite3* db, sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) fail(db, rc, what);
}

bool isBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Why saving failed, in the player's words.
std::string reasonOf(const SqlError& e, const fs::path& file) {
    const int primary = e.code & 0xff;
    const std::string name = file.filename().string();
    if (primary == SQLITE_FULL || e.systemError == ENOSPC) return "the disk is full";
    if (e.systemError == EDQUOT) return "the disk quota is used up";
    if (isBusy(e.code)) return "another program is using " + name;
    if (e.systemError == EROFS) return "the data folder is read-only";
    if (e.systemError == EACCES || e.systemError == EPERM) return "the data folder may not be written";
    if (primary == SQLITE_READONLY) return name + " may not be written";
    return e.message;
}

// What stands where the file should be, when it is something SQLite must not open (a
// folder, a pipe that would block the read, a link to nothing); empty for a file or nothing.
std::string notAFile(const fs::path& file) {
    struct stat entry {};
    if (::lstat(file.c_str(), &entry) != 0) return {};
    const std::string name = file.filename().string();
    if (S_ISLNK(entry.st_mode) && ::stat(file.c_str(), &entry) != 0) return name + " is a link to a missing file";
    if (S_ISREG(entry.st_mode)) return {};
    if (S_ISDIR(entry.st_mode)) return name + " is a folder";
    return name + " is not a regular file";
}

bool folderWritable(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    return ::access(folder.c_str(), W_OK) == 0;
}

// An SQLite URI for the file, so that query parameters can be given.
std::string fileUri(const fs::path& file, std::string_view parameters) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(file).string()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + std::string(parameters);
}

// Entry::Type lists the types in the order of Value's alternatives; the file stores it too.
static_assert(std::variant_size_v<PreferenceStore::Value> == 3 &&
              std::is_same_v<std::variant_alternative_t<1, PreferenceStore::Value>, float>);
PreferenceStore::Entry::Type typeOf(const PreferenceStore::Value& value) {
    return static_cast<PreferenceStore::Entry::Type>(value.index());
}

// Bitwise for floats, so that writing -0.0 over 0.0 is still saved.
bool sameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.native() + std::string(suffix));
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file and its -wal/-shm companions to "<name>.corrupt-<time>[-n]", keeping
// the companions' suffixes so that SQLite still pairs them. Empty if the file is not there.
std::optional<fs::path> moveAside(const fs::path& file, std::error_code& ec) {
    if (!fs::exists(file, ec)) return std::nullopt;
    const fs::path base = withSuffix(file, ".corrupt-" + timestamp());
    fs::path target = base;
    for (int n = 1; fs::exists(target, ec) || fs::exists(withSuffix(target, "-wal"), ec) ||
                    fs::exists(withSuffix(target, "-shm"), ec);
         ++n)
        target = withSuffix(base, "-" + std::to_string(n));
    fs::rename(file, target, ec);
    if (ec) return std::nullopt;
    for (const char* companion : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(withSuffix(file, companion), ignored))
            fs::rename(withSuffix(file, companion), withSuffix(target, companion), ignored);
    }
    return target;
}

} // namespace

void detail::SqliteCloser::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
void detail::SqliteFinalizer::operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }

PreferenceStore::PreferenceStore(Log& log) : log_(log) {}

PreferenceStore::PreferenceStore(fs::path file, Log& log, Access access) : file_(std::move(file)), log_(log) {
    std::error_code ec;
    const std::string name = file_.string();
    const std::string kept = "; it is left as it is, and progress will not be saved until that is mended (trying again "
                             "every second)";
    if (const std::string wrong = notAFile(file_); !wrong.empty()) {
        problem_ = wrong;
        log_.error("cannot open preferences file " + name + " (" + wrong + ")" + kept);
        return;
    }
    if (access == Access::ReadOnly) {
        openReadOnly();
        return;
    }
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);

    SqlError failure{};
    try {
        open(access);
        return;
    } catch (const SqlError& e) {
        failure = e;
    }
    // Another process holds the file, the disk is full or the file may not be read or
    // written: it is not damaged, so leave it alone. What could be read stays in memory.
    if (!isDamage(failure)) {
        if (values_.empty()) loadWithoutSharedIndex();
        problem_ = reasonOf(failure, file_);
        log_.error("cannot open preferences file " + name + (isBusy(failure.code) ? " (in use: " : " (") +
                   failure.message + ")" + kept);
        return;
    }
    values_.clear();
    known_.clear();
    const std::optional<fs::path> aside = moveAside(file_, ec);
    if (!aside) {
        problem_ = reasonOf(failure, file_);
        log_.error("cannot open preferences file " + name + " (" + failure.message + ")" +
                   (ec ? "; moving it aside failed: " + ec.message() : std::string()) +
                   "; preferences will not be saved this session");
        held_ = name + " is damaged";
        return;
    }
    log_.error("preferences file " + name + " could not be read (" + failure.message + "); moved it to " +
               aside->string() + " and starting with empty preferences");
    try {
        open(access);
    } catch (const SqlError& e) {
        values_.clear();
        known_.clear();
        problem_ = reasonOf(e, file_);
        log_.error("cannot create preferences file " + name + " (" + e.message + ")" + kept);
    }
}

// For a file this game may not write: the stored progress is shown all the same. A file in a
// folder that cannot be written has no -shm index, which WAL needs for reading, and nobody can
// be writing it, so it is read as immutable.
void PreferenceStore::openReadOnly() {
    const std::string name = file_.string();
    try {
        open(Access::ReadOnly);
        return;
    } catch (const SqlError& e) {
        if (folderWritable(file_) || isDamage(e)) {
            log_.error("cannot read preferences file " + name + " (" + e.message + "); starting with empty preferences");
            return;
        }
    }
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    try {
        open(Access::ReadOnly, true);
        if (fs::exists(withSuffix(file_, "-wal"), ec))
            log_.warning("preferences file " + name + ": its log " + name +
                         "-wal cannot be read in a folder that cannot be written; the last saves of a game that "
                         "was stopped may be missing");
    } catch (const SqlError& e) {
        values_.clear();
        known_.clear();
        log_.error("cannot read preferences file " + name + " (" + e.message + "); starting with empty preferences");
    }
}

PreferenceStore::~PreferenceStore() {
    flush();
    if (hasUnsavedChanges())
        log_.error("preferences: " + std::to_string(pending_.size() + (clearAll_ ? 1 : 0)) +
                   " changes of this session could not be saved to " + file_.string() + " (" + savingProblem() + ")");
}

namespace {

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    Statement owned(statement);
    if (rc != SQLITE_OK) fail(db, rc, sql);
    return owned;
}

// For queries that answer one row: its first column as text.
std::string firstText(sqlite3* db, const char* sql) {
    const Statement statement = prepare(db, sql);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) fail(db, rc, sql);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return text ? text : "";
}

std::optional<PreferenceStore::Value> readValue(sqlite3_stmt* row, int typeColumn, int valueColumn) {
    using Type = PreferenceStore::Entry::Type;
    const int storage = sqlite3_column_type(row, valueColumn);
    switch (static_cast<Type>(sqlite3_column_int(row, typeColumn))) {
    case Type::Integer:
        if (storage == SQLITE_INTEGER) {
            const sqlite3_int64 i = sqlite3_column_int64(row, valueColumn);
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                return static_cast<int>(i);
        }
        break;
    case Type::Float:
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
            return static_cast<float>(sqlite3_column_double(row, valueColumn));
        if (storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN(); // SQLite keeps NaN as NULL
        break;
    case Type::Text:
        if (storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, valueColumn));
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, valueColumn)));
        }
        break;
    }
    return std::nullopt;
}

} // namespace

// Opens the file and loads every row into memory; for saving, also makes the file ready
// for writes. Throws SqlError and leaves the store closed; the values stay loaded when only
// making it ready failed.
void PreferenceStore::open(Access access, bool immutable) {
    sqlite3* raw = nullptr;
    // Exclusive locking needs a write lock, hence a file opened for writing, though nothing is written.
    const int flags = access == Access::Save       ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                   : SQLITE_OPEN_READWRITE;
    const std::string path = immutable ? fileUri(file_, "immutable=1") : file_.string();
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) fail(db.get(), rc, "open");
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), retrying_ ? 0 : openBusyTimeoutMs);
    // Exclusive locking keeps the WAL index in memory instead of the -shm file, which a full
    // disk may not let SQLite create; the read-only connection closes right after loading.
    if (access == Access::ReadOnlyExclusive) exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE");

    // Until the file has proven readable nothing may change it, not even closing, which
    // would delete a -wal file beside it.
    int persistWal = 1;
    sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    if (const std::string check = firstText(db.get(), "PRAGMA quick_check"); check != "ok")
        throw SqlError{SQLITE_CORRUPT, "integrity check: " + check, true};

    decltype(values_) loaded;
    if (firstText(db.get(), "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'") != "0") {
        Statement select;
        try {
            select = prepare(db.get(), "SELECT key, type, value FROM prefs");
        } catch (SqlError& e) {
            e.damaged = (e.code & 0xff) == SQLITE_ERROR; // a table of that name, but not ours
            throw;
        }
        int step;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
            std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
            std::optional<Value> value = readValue(select.get(), 1, 2);
            if (!value) {
                log_.warning("preferences file " + file_.string() + ": ignoring unreadable value of key " +
                             withReplacementCharacters(key));
                continue;
            }
            // Text that is not UTF-8 (written by another program) is read with U+FFFD in place
            // of the bad bytes; the file keeps it as it is until the value is changed.
            std::string* text = std::get_if<std::string>(&*value);
            if (!isValidUtf8(key) || (text && !isValidUtf8(*text))) {
                key = withReplacementCharacters(key);
                if (text) *text = withReplacementCharacters(*text);
                log_.warning("preferences file " + file_.string() + ": key " + key +
                             " holds text that is not UTF-8; reading it with replacement characters");
            }
            loaded.insert_or_assign(std::move(key), std::move(*value));
        }
        if (step != SQLITE_DONE) fail(db.get(), step, "reading preferences");
    }
    values_ = loaded;
    known_ = std::move(loaded);
    if (access != Access::Save) return;

    persistWal = 0;
    sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    // Takes effect on a file that is still empty; a file made with larger pages is rebuilt
    // once, which needs the rollback journal. When that cannot be done now, it stays as it is.
    exec(db.get(), ("PRAGMA page_size=" + std::to_string(pageSize)).c_str());
    if (firstText(db.get(), "PRAGMA page_size") != std::to_string(pageSize)) {
        try {
            exec(db.get(), "PRAGMA journal_mode=DELETE");
            exec(db.get(), ("PRAGMA page_size=" + std::to_string(pageSize)).c_str());
            exec(db.get(), "VACUUM");
        } catch (const SqlError& e) {
            log_.info("preferences file " + file_.string() + " keeps its page size (" + e.message + ")");
        }
    }
    if (const std::string mode = firstText(db.get(), "PRAGMA journal_mode=WAL"); mode != "wal")
        log_.warning("preferences file " + file_.string() + " uses journal mode " + mode + " instead of wal");
    // In WAL mode a commit is in the operating system's hands once it returns, so a killed process
    // loses no finished frame; only a power cut may lose the last frames, never the file.
    exec(db.get(), "PRAGMA synchronous=NORMAL");
    exec(db.get(), ("PRAGMA journal_size_limit=" + std::to_string(walSizeLimit)).c_str());
    const int pageBytes = std::max(pageSize, std::atoi(firstText(db.get(), "PRAGMA page_size").c_str()));
    sqlite3_wal_autocheckpoint(db.get(), std::max(16, walSizeLimit / pageBytes));
    exec(db.get(), "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");

    Statement upsert = prepare(db.get(), "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
    Statement remove = prepare(db.get(), "DELETE FROM prefs WHERE key = ?1");
    Statement clear = prepare(db.get(), "DELETE FROM prefs");
    upsert_ = std::move(upsert);
    remove_ = std::move(remove);
    clear_ = std::move(clear);
    sqlite3_busy_timeout(db.get(), 0);
    db_ = std::move(db);
}

// What a file that cannot be opened for saving still lets us read, so that the session shows
// the stored progress; nothing if it cannot be read either.
void PreferenceStore::loadWithoutSharedIndex() {
    try {
        open(Access::ReadOnlyExclusive);
    } catch (const SqlError&) {
        values_.clear();
        known_.clear();
    }
}

const PreferenceStore::Value* PreferenceStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool PreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void PreferenceStore::setInt(std::string_view key, int value) { set(key, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { set(key, value); }
void PreferenceStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void PreferenceStore::set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    // Game code may set the same value every frame; that must not cost a transaction.
    if (it != values_.end() && sameValue(it->second, value)) return;
    if (!file_.empty()) pending_.insert_or_assign(std::string(key), value);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void PreferenceStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (!file_.empty()) pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    pending_.clear();
    if (!file_.empty()) clearAll_ = true;
}

void PreferenceStore::flush() {
    if (!db_ || !hasUnsavedChanges()) return;
    sqlite3* db = db_.get();
    try {
        exec(db, "BEGIN IMMEDIATE");
        try {
            if (clearAll_) run(db, clear_.get(), "clearing preferences");
            for (const auto& [key, change] : pending_) {
                sqlite3_stmt* statement = change ? upsert_.get() : remove_.get();
                sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (change) {
                    sqlite3_bind_int(statement, 2, static_cast<int>(typeOf(*change)));
                    if (const int* i = std::get_if<int>(&*change))
                        sqlite3_bind_int(statement, 3, *i);
                    else if (const float* f = std::get_if<float>(&*change))
                        sqlite3_bind_double(statement, 3, *f);
                    else {
                        const std::string& s = std::get<std::string>(*change);
                        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                    }
                }
                run(db, statement, "saving key " + key);
            }
            exec(db, "COMMIT");
        } catch (const SqlError&) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const SqlError& e) {
        // Retried until it works: report the first failure of a run only.
        if (!flushFailing_)
            log_.error("cannot save preferences to " + file_.string() + " (" + e.message + "); will retry");
        flushFailing_ = true;
        problem_ = reasonOf(e, file_);
        return;
    }
    if (clearAll_) known_.clear();
    for (auto& [key, change] : pending_) {
        if (change) known_.insert_or_assign(key, std::move(*change));
        else known_.erase(key);
    }
    pending_.clear();
    clearAll_ = false;
    if (flushFailing_) log_.info("preferences saved to " + file_.string() + " again");
    flushFailing_ = false;
    problem_.clear();
}

void PreferenceStore::save(double now) {
    if (file_.empty() || !held_.empty()) return;
    if (!problem_.empty() && now < nextAttempt_) return;
    if (!db_) {
        if (!reopen()) {
            nextAttempt_ = now + retrySeconds;
            return;
        }
        log_.info("preferences file " + file_.string() + " opened for saving again");
    }
    flush();
    if (!problem_.empty()) nextAttempt_ = now + retrySeconds;
}

void PreferenceStore::holdSaving(std::string reason) {
    held_ = reason.empty() ? "saving is on hold" : std::move(reason);
}

void PreferenceStore::resumeSaving() {
    held_.clear();
    nextAttempt_ = 0.0;
    save(0.0);
}

// Opens the file for saving in the middle of a session. The file may have changed since this
// session read it (another game saved into it): keys this session did not change take the
// file's values, and each queued change is merged by its key's rule.
bool PreferenceStore::reopen() {
    if (const std::string wrong = notAFile(file_); !wrong.empty()) {
        problem_ = wrong;
        return false;
    }
    auto session = values_;
    auto base = known_;
    try {
        std::error_code ec;
        if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
        retrying_ = true; // a frame's retry never waits for another program
        open(Access::Save);
        retrying_ = false;
    } catch (const SqlError& e) {
        retrying_ = false;
        values_ = std::move(session);
        known_ = std::move(base);
        problem_ = reasonOf(e, file_);
        return false;
    }
    if (clearAll_) {
        values_.clear();
        base.clear();
    }
    for (auto& [key, change] : pending_) {
        if (!change) {
            values_.erase(key);
            continue;
        }
        const auto inFile = known_.find(key);
        const auto before = base.find(key);
        const bool changedElsewhere = inFile != known_.end() && !clearAll_ &&
                                      (before == base.end() || !sameValue(before->second, inFile->second));
        if (changedElsewhere) {
            const auto rule = mergeRules_.find(key);
            const int* mine = std::get_if<int>(&*change);
            const int* theirs = std::get_if<int>(&inFile->second);
            const float* myFloat = std::get_if<float>(&*change);
            const float* theirFloat = std::get_if<float>(&inFile->second);
            if (rule != mergeRules_.end() && mine && theirs) {
                const int* was = before == base.end() ? nullptr : std::get_if<int>(&before->second);
                const long long sum = static_cast<long long>(*theirs) + *mine - (was ? *was : 0);
                const long long merged = rule->second == MergeRule::Add   ? sum
                                         : rule->second == MergeRule::Min ? std::min(*theirs, *mine)
                                                                          : std::max(*theirs, *mine);
                if (rule->second != MergeRule::Latest)
                    change = static_cast<int>(std::clamp<long long>(merged, std::numeric_limits<int>::min(),
                                                                    std::numeric_limits<int>::max()));
            } else if (rule != mergeRules_.end() && myFloat && theirFloat && rule->second == MergeRule::Min) {
                change = std::min(*theirFloat, *myFloat);
            }
        }
        values_.insert_or_assign(key, *change);
    }
    problem_.clear();
    flushFailing_ = false;
    return true;
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) result.push_back({key, typeOf(value), value});
    return result;
}

} // namespace eng
