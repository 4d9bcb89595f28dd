#include "platform/store/SqlitePreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/Log.h"
#include "platform/SafeFiles.h"

namespace fs = std::filesystem;

namespace vexla {

// Why opening an existing database failed: damaged files are moved aside and replaced,
// anything else (locked, no permission, I/O error) leaves the file alone. Entries that could
// still be read from a damaged file are kept in the map.
struct SqlitePreferenceStore::OpenProblem {
    bool damaged = false;
    bool newer = false;  // written by a newer version of the game: never to be changed
    std::string what;
};

namespace {

constexpr int kSchemaVersion = 1;
constexpr int kKindInt = 0;
constexpr int kKindText = 1;
// A commit that finds the file locked by another process gives up quickly and retries on
// the next tick rather than stalling the frame.
constexpr int kBusyTimeoutMs = 100;
// The connection is only ever used by one thread at a time (the main thread).
// NOFOLLOW: a link in place of the database is refused, never written through.
constexpr int kOpenFlags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;

// The schema_version written here is kSchemaVersion.
const char* const kCreateSchema =
    "BEGIN;"
    "CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK(kind IN (0, 1)), text TEXT, num INTEGER) WITHOUT ROWID;"
    "INSERT INTO meta(key, value) VALUES('schema_version', 1);"
    "COMMIT;";

const char* const kUpsert =
    "INSERT INTO prefs(key, kind, text, num) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, text = excluded.text, num = excluded.num";

// Finalizes a statement when it goes out of scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// The connection's last error, with the system's reason where SQLite has one.
std::string ErrorText(sqlite3* db) {
    std::string text = db ? sqlite3_errmsg(db) : "out of memory";
    if (const int sys = db ? sqlite3_system_errno(db) : 0; sys != 0) text += std::string(": ") + std::strerror(sys);
    return text;
}

// Errors that say the file's content is not a usable preference database, as opposed to
// errors of the surroundings (locks, permissions, I/O) that say nothing about the file.
bool IsContentError(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_MISMATCH:
        case SQLITE_ERROR:  // a missing table or column: someone else's schema
            return true;
        default:
            return false;
    }
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const std::string& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type() != fs::file_type::not_found && !ec;
}

void RemoveFile(const std::string& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

void SetPragmas(sqlite3* db) {
    // WAL with synchronous=NORMAL: a commit is one append to the log, durable against a
    // crash of the game (though the last commits may be lost to a power cut).
    Statement mode;
    std::string result;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(mode.stmt) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(mode.stmt, 0));
    if (result != "wal")
        LogWarning("Preference store could not use WAL journaling (" + (result.empty() ? ErrorText(db) : result) +
                   "); commits will be slower");
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // Once its content is back in the database the log is cut to this size, so that a
    // burst of writes does not keep its disk space for the rest of the run.
    sqlite3_exec(db, "PRAGMA journal_size_limit=1048576", nullptr, nullptr, nullptr);
}

// A file: URI for path, so that query parameters can be given; characters that mean
// something in a URI are escaped.
std::string FileUri(const std::string& file, bool immutable) {
    std::string uri = "file:";
    for (unsigned char c : file) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += static_cast<char>(c);
        }
    }
    uri += "?mode=ro";
    if (immutable) uri += "&immutable=1";
    return uri;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string databasePath, StoreAccess how)
    : now([] { return std::chrono::steady_clock::now(); }), path(std::move(databasePath)), access(how) {
    if (access == StoreAccess::Inspect)
        Inspect();
    else
        Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // One more try, whatever the retry pace: this is the last chance to keep the changes.
    if (!CommitNow(true)) {
        std::vector<std::string> keys(dirty.begin(), dirty.end());
        std::sort(keys.begin(), keys.end());
        std::string named;
        const size_t shown = std::min<size_t>(keys.size(), 12);
        for (size_t i = 0; i < shown; ++i) named += (i ? ", " : "") + keys[i];
        if (keys.size() > shown) named += " and " + std::to_string(keys.size() - shown) + " more";
        LogError("Preference store could not save " + std::to_string(keys.size()) + " changed keys to " + path +
                 " before closing (" + lastFailure + "); this progress is lost: " + named);
    }
    Close();
}

// ---- Opening -----------------------------------------------------------------------------

void SqlitePreferenceStore::Open() {
    const char* const memoryOnly = "; preferences are kept in memory only and will not be saved";
    const bool existed = Exists(path);
    std::error_code ec;
    if (const std::string odd = NotAPlainFile(path); existed && !odd.empty() && !fs::is_directory(path, ec)) {
        // A FIFO, a device or a link: nothing SQLite could use or should write through, and
        // nothing to move aside.
        problem = odd == "is a symbolic link" ? "a symbolic link" : "not a regular file";
        LogError("Preference store cannot open " + path + " (it " + odd + ")" + memoryOnly);
        return;
    }
    if (existed) {
        OpenProblem found;
        if (OpenExisting(found)) return;
        Close();
        if (found.newer) {
            newerVersion = true;
            // Reading it again read-only keeps even the shared-memory index untouched.
            values.clear();
            std::string reason;
            OpenProblem again;
            if (OpenReadOnly(reason)) wasRead = ReadRows(again) || !values.empty();
            Close();
            problem = found.what;
            LogWarning("Preference store " + path + " was " + found.what +
                       "; it is left untouched and this run's progress is kept in memory only");
            return;
        }
        if (!found.damaged) {
            values.clear();
            problem = found.what;
            LogError("Preference store cannot open " + path + " (" + found.what + ")" + memoryOnly);
            return;
        }
        problem = found.what;
        std::string movedTo, reason;
        if (!MoveAside(movedTo, reason)) {
            LogError("Preference store found " + path + " damaged (" + found.what + ") and cannot move it aside (" +
                     reason + ")" + memoryOnly);
            return;  // what could be read stays in memory for this run
        }
        wasRead = !values.empty();
        LogWarning("Preference store found " + path + " damaged (" + found.what + "); moved it to " + movedTo +
                   " and started a fresh one with the " + std::to_string(values.size()) +
                   " entries that could be read");
    } else {
        // Journal files left without their database would be replayed into the new one.
        for (const char* suffix : {"-wal", "-journal", "-shm"}) RemoveFile(path + suffix);
    }

    const bool absent = !Exists(path);
    std::string reason;
    if (!CreateFresh(reason)) {
        Close();
        if (absent) {  // do not leave a half-made database for the next start to trip over
            for (const char* suffix : {"", "-wal", "-journal", "-shm"}) RemoveFile(path + suffix);
        }
        LogError("Preference store cannot create " + path + " (" + reason + ")" + memoryOnly);
        return;
    }
    // The entries saved from a damaged file go into the fresh one at once.
    for (const auto& entry : values) dirty.insert(entry.first);
    CommitNow(true);
}

void SqlitePreferenceStore::Inspect() {
    if (!Exists(path)) {
        problem = "there is no database";
        return;
    }
    // Looked at before opening: SQLite would wait on a FIFO for a writer for ever.
    if (const std::string odd = NotAPlainFile(path); !odd.empty()) {
        problem = "it " + odd;
        return;
    }
    std::string reason;
    OpenProblem found;
    if (!OpenReadOnly(reason)) {
        problem = reason;
    } else {
        wasRead = Load(found);
        if (found.newer) {
            newerVersion = true;
            OpenProblem rows;
            wasRead = ReadRows(rows) || !values.empty();
        } else if (found.damaged) {
            wasRead = !values.empty();
        }
        if (!found.what.empty()) problem = found.what;
        // A read-only connection does not check the table's constraints: rows that break
        // them show up here as rows that cannot be read.
        if (problem.empty() && skippedRows > 0)
            problem = std::to_string(skippedRows) + " entries cannot be read";
    }
    Close();
}

bool SqlitePreferenceStore::OpenReadOnly(std::string& reason) {
    // Without a write-ahead log there is nothing a writer could be adding: opening the file
    // as immutable needs no lock and no shared-memory file, so it works in a read-only folder
    // and leaves nothing behind.
    std::error_code ec;
    const bool hasLog = fs::file_size(path + "-wal", ec) > 0 && !ec;
    const std::string uri = FileUri(path, !hasLog);
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | kOpenFlags, nullptr) != SQLITE_OK) {
        reason = ErrorText(db);
        return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return true;
}

bool SqlitePreferenceStore::OpenExisting(OpenProblem& found) {
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | kOpenFlags, nullptr);
    if (rc != SQLITE_OK) {
        found = {IsContentError(rc), false, ErrorText(db)};
        return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!Load(found)) return false;
    wasRead = true;
    SetPragmas(db);
    std::string reason;
    if (!PrepareStatements(reason)) {
        found = {IsContentError(sqlite3_errcode(db)), false, reason};
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::CreateFresh(std::string& reason) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOpenFlags;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        reason = ErrorText(db);
        return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    SetPragmas(db);
    if (sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = ErrorText(db);
        return false;
    }
    return PrepareStatements(reason);
}

// Checks that the file is our database, of a version this game knows, and reads every entry
// into the map. A damaged file still gives the entries that can be read.
bool SqlitePreferenceStore::Load(OpenProblem& found) {
    const auto fail = [&](std::string prefix) {
        found = {IsContentError(sqlite3_errcode(db)), false, prefix + ErrorText(db)};
        return false;
    };
    {
        // A zero-length (or otherwise empty) file opens as a database without tables.
        Statement count;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &count.stmt, nullptr) != SQLITE_OK ||
            sqlite3_step(count.stmt) != SQLITE_ROW)
            return fail("");
        if (sqlite3_column_int(count.stmt, 0) == 0) {
            found = {true, false, "the file holds no data"};
            return false;
        }
    }
    // The version comes first: a newer game's file is left alone whatever else is in it.
    if (!CheckVersion(found)) {
        // A version table that is gone, damaged or holds nonsense says nothing about the
        // entries, which may all be intact: keep every one that can be read, and the file
        // counts as damaged (moved aside and started afresh, or reported when looking).
        if (found.damaged) {
            OpenProblem rows;
            ReadRows(rows, true);
        }
        return false;
    }

    std::string verdict;
    {
        Statement check;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check.stmt, nullptr) != SQLITE_OK ||
            sqlite3_step(check.stmt) != SQLITE_ROW) {
            if (!IsContentError(sqlite3_errcode(db))) return fail("");
            verdict = ErrorText(db);
        } else {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        }
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // keep the log line one line
    }
    if (verdict != "ok") {
        // Damage may be confined to a few rows or pages: keep what can still be read. (The
        // rows skipped are part of the damage reported for the whole file.)
        ReadRows(found, true);
        found = {true, false, "integrity check failed: " + verdict};
        return false;
    }
    return ReadRows(found);
}

bool SqlitePreferenceStore::CheckVersion(OpenProblem& found) {
    Statement version;
    if (sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE key = 'schema_version'", -1, &version.stmt, nullptr) !=
        SQLITE_OK) {
        found = {IsContentError(sqlite3_errcode(db)), false, "unexpected schema: " + ErrorText(db)};
        return false;
    }
    const int rc = sqlite3_step(version.stmt);
    if (rc == SQLITE_DONE) {
        found = {true, false, "unexpected schema: no schema version"};
        return false;
    }
    if (rc != SQLITE_ROW) {
        found = {IsContentError(sqlite3_errcode(db)), false, ErrorText(db)};
        return false;
    }
    // Only a whole number is a version; anything else in its place is damage.
    if (sqlite3_column_type(version.stmt, 0) != SQLITE_INTEGER) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(version.stmt, 0));
        std::string shown(text ? text : "", text ? std::min(sqlite3_column_bytes(version.stmt, 0), 40) : 0);
        std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
        found = {true, false, "unreadable schema version '" + shown + "'"};
        return false;
    }
    const auto v = sqlite3_column_int64(version.stmt, 0);
    if (v == kSchemaVersion) return true;
    if (v > kSchemaVersion)
        found = {false, true, "written by a newer version of the game (schema version " + std::to_string(v) + ")"};
    else
        found = {true, false, "unsupported schema version " + std::to_string(v)};
    return false;
}

// Reads the rows into the map. Rows we did not write (hand-edited, or hit by damage) are
// skipped, not trusted. A read that runs into damage goes on from the other end of the
// table, so that one bad page costs only the rows on it.
bool SqlitePreferenceStore::ReadRows(OpenProblem& found, bool quiet) {
    int ignored = 0;
    const auto take = [&](sqlite3_stmt* stmt) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(stmt, 0));
        const int kind = sqlite3_column_int(stmt, 1);
        if (kind == kKindText && sqlite3_column_type(stmt, 2) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            values[std::move(key)] = std::string(text, sqlite3_column_bytes(stmt, 2));
        } else if (kind == kKindInt && sqlite3_column_type(stmt, 3) == SQLITE_INTEGER &&
                   sqlite3_column_int64(stmt, 3) >= INT_MIN && sqlite3_column_int64(stmt, 3) <= INT_MAX) {
            values[std::move(key)] = static_cast<int>(sqlite3_column_int64(stmt, 3));
        } else {
            ++ignored;
        }
        return std::string(keyText ? keyText : "", sqlite3_column_bytes(stmt, 0));
    };

    Statement forward;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, text, num FROM prefs ORDER BY key", -1, &forward.stmt, nullptr) !=
        SQLITE_OK) {
        found = {IsContentError(sqlite3_errcode(db)), false, "unexpected schema: " + ErrorText(db)};
        return false;
    }
    std::optional<std::string> lastKey;
    int rc;
    while ((rc = sqlite3_step(forward.stmt)) == SQLITE_ROW) lastKey = take(forward.stmt);
    bool complete = rc == SQLITE_DONE;
    if (!complete) {
        found = {IsContentError(sqlite3_errcode(db)), false, ErrorText(db)};
        Statement backward;
        const char* sql = lastKey ? "SELECT key, kind, text, num FROM prefs WHERE key > ?1 ORDER BY key DESC"
                                  : "SELECT key, kind, text, num FROM prefs ORDER BY key DESC";
        if (sqlite3_prepare_v2(db, sql, -1, &backward.stmt, nullptr) == SQLITE_OK) {
            if (lastKey)
                sqlite3_bind_text(backward.stmt, 1, lastKey->data(), static_cast<int>(lastKey->size()),
                                  SQLITE_TRANSIENT);
            while (sqlite3_step(backward.stmt) == SQLITE_ROW) take(backward.stmt);
        }
    }
    skippedRows += ignored;
    if (ignored > 0 && !quiet)
        LogWarning("Preference store ignored " + std::to_string(ignored) + " malformed entries in " + path);
    return complete;
}

bool SqlitePreferenceStore::PrepareStatements(std::string& reason) {
    const auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
    };
    if (prepare(kUpsert, &upsert) && prepare("BEGIN IMMEDIATE", &begin) && prepare("COMMIT", &commit) &&
        prepare("ROLLBACK", &rollback))
        return true;
    reason = ErrorText(db);
    return false;
}

// Renames the damaged file (and its journals, which belong to it) to
// "<file>.damaged-<UTC time>" so nothing is destroyed and a fresh database can take its place.
bool SqlitePreferenceStore::MoveAside(std::string& movedTo, std::string& reason) {
    const std::string base = path + ".damaged-" + UtcStamp();
    std::string target = base;
    for (int n = 1; Exists(target) || Exists(target + "-wal"); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string companion = path + suffix;
        if (Exists(companion) && std::rename(companion.c_str(), (target + suffix).c_str()) != 0) RemoveFile(companion);
    }
    RemoveFile(path + "-shm");  // an index of the log, rebuilt on demand
    movedTo = target;
    return true;
}

void SqlitePreferenceStore::Close() {
    for (sqlite3_stmt** stmt : {&upsert, &begin, &commit, &rollback}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close_v2(db);  // accepts nullptr
    db = nullptr;
}

// ---- Values ------------------------------------------------------------------------------

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void SqlitePreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }

void SqlitePreferenceStore::Set(const std::string& key, Value value) {
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(key, std::move(value));
    } else if (it->second == value) {
        return;  // unchanged: nothing to save (the game rewrites many keys with equal values)
    } else {
        it->second = std::move(value);
    }
    if (db) dirty.insert(key);
}

void SqlitePreferenceStore::Commit() { CommitNow(false); }

// Writes the write-ahead log back into the database and empties it. After a failed commit
// (a full disk) this gives back the space the log took, and the retry has room again.
void SqlitePreferenceStore::Checkpoint() {
    if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool SqlitePreferenceStore::CommitNow(bool closing) {
    if (dirty.empty() || !db) return true;
    // A failing disk is asked again at a steady pace, not sixty times a second.
    if (commitFailing && !closing && now() < nextRetry) return false;
    if (commitFailing) Checkpoint();

    std::string failure;
    const auto run = [&](sqlite3_stmt* stmt) {
        const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
        if (!ok && failure.empty()) failure = ErrorText(db);
        sqlite3_reset(stmt);
        return ok;
    };

    if (run(begin)) {
        for (const std::string& key : dirty) {
            const Value& value = values.at(key);
            // Bound, never spliced into SQL: keys and texts may hold any character.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const int* number = std::get_if<int>(&value)) {
                sqlite3_bind_int(upsert, 2, kKindInt);
                sqlite3_bind_null(upsert, 3);
                sqlite3_bind_int(upsert, 4, *number);
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_int(upsert, 2, kKindText);
                sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                sqlite3_bind_null(upsert, 4);
            }
            if (!run(upsert)) break;
        }
        sqlite3_clear_bindings(upsert);
        if (failure.empty()) run(commit);
        if (!failure.empty() && !sqlite3_get_autocommit(db)) run(rollback);
    }

    if (!failure.empty()) {
        // The keys stay dirty, so the next commit saves them; one line per run of failures.
        if (!commitFailing)
            LogError("Preference store could not save " + std::to_string(dirty.size()) + " changed keys to " + path +
                     " (" + failure + "); will retry every " + std::to_string(kRetryInterval.count()) + " ms");
        commitFailing = true;
        lastFailure = failure;
        nextRetry = now() + kRetryInterval;
        return false;
    }
    if (commitFailing) {
        Log("Preference store saved " + std::to_string(dirty.size()) + " changed keys to " + path + " again");
        Checkpoint();  // give the disk back what the log grew to while it was full
    }
    commitFailing = false;
    dirty.clear();
    return true;
}

std::vector<std::pair<std::string, std::string>> SqlitePreferenceStore::Entries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        const int* number = std::get_if<int>(&value);
        entries.emplace_back(key, number ? std::to_string(*number) : std::get<std::string>(value));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// ---- Data directory ----------------------------------------------------------------------

std::string SqlitePreferenceStore::DefaultDataDirectory() {
    const auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (std::string dir = env("VEXLA_DATA_DIR"); !dir.empty()) return dir;
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return (fs::path(xdg) / "vexla-tables").string();
    std::string home = env("HOME");
    if (home.empty()) {
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) home = user->pw_dir;
    }
    if (home.empty()) return "vexla-tables";  // no home at all: beside the working directory
    return (fs::path(home) / ".local" / "share" / "vexla-tables").string();
}

bool SqlitePreferenceStore::EnsureDirectory(const std::string& dir, std::string* error) {
    const auto failed = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    if (dir.empty()) return failed("no data directory given");
    std::error_code ec;
    if (Exists(dir) && !fs::is_directory(dir, ec))
        return failed("data directory " + dir + " exists but is not a directory");
    fs::create_directories(dir, ec);
    if (ec) return failed("cannot create data directory " + dir + ": " + ec.message());
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return failed("data directory " + dir + " is not writable: " + std::strerror(errno));
    return true;
}

}  // namespace vexla
