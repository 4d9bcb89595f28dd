#pragma once
// The preference store of the real game: a typed key/value map kept in memory and saved to
// an SQLite database. Reads and writes touch only the map; Commit() (run at the end of each
// frame tick) saves every key changed since the last commit in one transaction, so a tick
// that writes a few hundred keys costs one commit and a crash never leaves half of it.
//
// The store never throws and never crashes on a bad file. A damaged database is moved aside
// as a backup and a fresh one started with every entry that could still be read; a database
// written by a newer version of the game is never changed: its entries are read and this
// run keeps its changes in memory only. When no database can be used at all, the store
// keeps working in memory only and says so once in the log.
//
// A commit that fails (a full disk, a locked file) keeps its changes and is retried at most
// once every kRetryInterval, and once more when the store closes; what still cannot be
// saved then is named in the log.
#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Platform.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vexla {

enum class StoreAccess {
    ReadWrite,  // the game's store: opens or creates, repairs, commits
    Inspect,    // looking only: reads what it can and changes nothing on disk
};

class SqlitePreferenceStore final : public IPreferenceStore {
public:
    static constexpr std::chrono::milliseconds kRetryInterval{1000};

    // Opens (or creates) the database at databasePath and loads every value from it. The
    // directory must exist already (see EnsureDirectory). With StoreAccess::Inspect the
    // file is opened read-only, never created, moved or written, and closed after loading.
    explicit SqlitePreferenceStore(std::string databasePath, StoreAccess access = StoreAccess::ReadWrite);
    // Saves what is still uncommitted, so a clean shut-down loses nothing.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void Commit() override;
    std::vector<std::pair<std::string, std::string>> Entries() const override;

    // False when no database could be opened or made, when the file is left untouched
    // (newer version) and after an inspection: values then live in memory only.
    bool IsPersistent() const { return db != nullptr; }
    const std::string& Path() const { return path; }
    // Whether the file's entries were read (all of them, or those that damage left).
    bool WasRead() const { return wasRead; }
    // What was wrong with the file when it was opened; empty when nothing was.
    const std::string& Problem() const { return problem; }
    // True when the file was written by a newer version of the game and is left alone.
    bool IsNewerVersion() const { return newerVersion; }

    // The clock that paces retries of failed commits; steady_clock unless a test sets it.
    std::function<std::chrono::steady_clock::time_point()> now;

    // The data directory: $VEXLA_DATA_DIR if set, else $XDG_DATA_HOME/vexla-tables, else
    // ~/.local/share/vexla-tables. A --data-dir given to the app takes precedence over this.
    static std::string DefaultDataDirectory();
    // Creates dir with its parents if needed. False, with a readable reason in *error (when
    // given), if it cannot be made or is not a writable directory.
    static bool EnsureDirectory(const std::string& dir, std::string* error);

private:
    using Value = std::variant<int, std::string>;
    struct OpenProblem;

    void Open();
    void Inspect();
    bool OpenExisting(OpenProblem& problem);
    bool OpenReadOnly(std::string& reason);
    bool CreateFresh(std::string& reason);
    bool Load(OpenProblem& problem);
    bool CheckVersion(OpenProblem& problem);
    bool ReadRows(OpenProblem& problem, bool quiet = false);
    bool CommitNow(bool closing);
    void Checkpoint();
    bool PrepareStatements(std::string& reason);
    bool MoveAside(std::string& movedTo, std::string& reason);
    void Close();
    void Set(const std::string& key, Value value);

    std::string path;
    StoreAccess access;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    std::unordered_map<std::string, Value> values;
    std::unordered_set<std::string> dirty;  // keys changed since the last successful commit
    bool commitFailing = false;             // logs a run of failed commits only once
    std::string lastFailure;                // why the last commit failed
    std::chrono::steady_clock::time_point nextRetry{};
    bool wasRead = false;
    bool newerVersion = false;
    int skippedRows = 0;
    std::string problem;
};

}  // namespace vexla
