// The SQLite preference store: typed values, commits, damaged and missing files, crashes.
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace fs = std::filesystem;
using vexla::LogLevel;
using vexla::SqlitePreferenceStore;

namespace {

// Records log lines with their level while alive.
class LogLines {
public:
    // SetLogSink hands back the sink it replaces, and the destructor puts that one back. The new
    // sink captures this, so the object must stay where it was built, and nested instances must
    // end in reverse order, as locals do.
    LogLines() {
        previous = vexla::SetLogSink(
            [this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    ~LogLines() { vexla::SetLogSink(previous); }
    // With the default empty text, find returns 0 for any line, so Count(level) counts all lines
    // of that level. The comparison binds tighter than +=, so each line adds 0 or 1.
    int Count(LogLevel level, std::string_view text = "") const {
        int n = 0;
        for (const auto& [l, line] : lines) n += l == level && line.find(text) != std::string::npos;
        return n;
    }
    // Counts lines of all levels, so a total of zero proves that the store said nothing at all,
    // not merely that it reported no error.
    int Total() const { return static_cast<int>(lines.size()); }
    std::string All() const {
        std::string all;
        for (const auto& line : lines) all += line.second + "\n";
        return all;
    }

private:
    std::vector<std::pair<LogLevel, std::string>> lines;
    vexla::LogSink previous;
};

// A connection of its own on the store's file, to see what really is on disk.
class RawDb {
public:
    // Opens through SQLite's default file system, so while a FullDiskVfs is installed this
    // connection uses it too.
    explicit RawDb(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
        // Waits up to two seconds for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(db, 2000);
    }
    // Closing releases any lock or open transaction the connection still holds. Scalar finalizes
    // its statement before it returns, so none is left to keep the handle open.
    ~RawDb() { sqlite3_close(db); }
    // A copy would share the handle and close it a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // The text may hold several statements separated by semicolons; they run in order and stop at
    // the first that fails. A failure is recorded without ending the test, so callers that need
    // the statement to have worked wrap the call in ASSERT_TRUE.
    bool Exec(const std::string& sql) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) ADD_FAILURE() << sql << ": " << (message ? message : "?");
        // SQLite allocates the message, so it goes back through SQLite's own free, which accepts
        // null when there was no error.
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }
    // The first column of the first row, as text; nothing when there is no row or an error.
    std::optional<std::string> Scalar(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::optional<std::string> result;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            // The text is fetched before the byte count because fetching may convert the value: a
            // stored integer 4 comes back as "4" with length 1.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // The explicit length keeps zero bytes inside a value. An SQL NULL gives a null
            // pointer with length 0 and so becomes an empty string, which differs from the nullopt
            // returned for no row.
            result = std::string(text ? text : "", sqlite3_column_bytes(stmt, 0));
        }
        // Runs on every path, including a failed prepare, where the statement is null and this
        // does nothing. An unfinalized statement would keep its read transaction open, and the
        // connection could not close.
        sqlite3_finalize(stmt);
        return result;
    }
    // Gives -1 when the query fails, for example when there is no prefs table, so a missing table
    // cannot be mistaken for an empty one.
    int RowCount() { return std::stoi(Scalar("SELECT count(*) FROM prefs").value_or("-1")); }

private:
    sqlite3* db = nullptr;
};

// Replaces the whole content. The stream is a temporary, so it is flushed and closed before the
// function returns and a store opened next sees all the bytes.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test an empty directory of its own and the path of a database that does not exist
// yet. Stores are locals of the test bodies, so they are closed before TearDown deletes the
// directory.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs a writable string, and the directory's
        // real name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "vexla-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dbPath = dir + "/prefs.db";
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of the fixture.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Files in the temp directory named like a moved-aside database.
    std::vector<fs::path> DamagedFiles() const {
        // rfind with position 0 is a starts-with test. Anything with the prefix counts, so an
        // expected size of 1 also rules out a companion file left beside the moved database.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) found.push_back(entry.path());
        return found;
    }

    std::string dir;
    std::string dbPath;
};

// ---- Values --------------------------------------------------------------------------------

TEST_F(StoreTest, ValuesOfBothTypesRoundTripAndListSortedAsText) {
    {
        // The inner scope ends before the file is opened again, so the checks further down read
        // what reached the disk and not this object's memory.
        SqlitePreferenceStore store(dbPath);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetString("selectedTables", "2,3,4"), "2,3,4");
        EXPECT_EQ(store.GetInt("totalQuestionsAnswered", 5), 5);
        store.SetString("selectedTables", "7,2");
        store.SetString("empty", "");
        store.SetInt("totalQuestionsAnswered", 42);
        store.SetInt("max", INT_MAX);
        store.SetInt("min", INT_MIN);
        store.SetInt("zero", 0);
        // Visible before any commit.
        EXPECT_EQ(store.GetString("selectedTables", ""), "7,2");
        EXPECT_EQ(store.GetInt("totalQuestionsAnswered", 0), 42);
        store.Commit();
    }
    SqlitePreferenceStore reopened(dbPath);
    EXPECT_EQ(reopened.GetString("selectedTables", ""), "7,2");
    // The default differs from the stored value here and for "zero" below, which shows that an
    // empty string or a 0 counts as present and does not fall back to the default.
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    EXPECT_EQ(reopened.GetInt("totalQuestionsAnswered", 0), 42);
    EXPECT_EQ(reopened.GetInt("max", 0), INT_MAX);
    EXPECT_EQ(reopened.GetInt("min", 0), INT_MIN);
    EXPECT_EQ(reopened.GetInt("zero", 9), 0);
    // Keys are in text order, and integers appear as decimal text, so Entries returns the same
    // shape for both types.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"empty", ""},           {"max", std::to_string(INT_MAX)}, {"min", std::to_string(INT_MIN)},
        {"selectedTables", "7,2"}, {"totalQuestionsAnswered", "42"}, {"zero", "0"}};
    EXPECT_EQ(reopened.Entries(), expected);
}

// Each mismatch is checked twice, once from the writing store's memory and once after reopening,
// because the type has to survive on disk as well. The text "12" must not be converted when it is
// asked for as an integer.
TEST_F(StoreTest, EachKeyHasOneTypeAndTheOtherTypeReadsAsDefault) {
    {
        SqlitePreferenceStore store(dbPath);
        store.SetString("text", "12");
        store.SetInt("number", 12);
        store.SetString("changes", "was text");
        store.SetInt("changes", 3);  // a write of the other type replaces the value
        store.Commit();
        // Reading through a pointer to const holds the getters to being const members.
        for (const SqlitePreferenceStore* s : {&store}) {
            EXPECT_EQ(s->GetInt("text", -1), -1);
            EXPECT_EQ(s->GetString("number", "none"), "none");
            EXPECT_EQ(s->GetString("changes", "none"), "none");
            EXPECT_EQ(s->GetInt("changes", -1), 3);
        }
    }
    SqlitePreferenceStore reopened(dbPath);
    EXPECT_EQ(reopened.GetInt("text", -1), -1);
    EXPECT_EQ(reopened.GetString("text", ""), "12");
    EXPECT_EQ(reopened.GetString("number", "none"), "none");
    EXPECT_EQ(reopened.GetInt("number", 0), 12);
    EXPECT_EQ(reopened.GetString("changes", "none"), "none");
    EXPECT_EQ(reopened.GetInt("changes", -1), 3);
    EXPECT_EQ(reopened.GetString("Text", "case"), "case");  // keys are case-sensitive
}

TEST_F(StoreTest, KeysAndValuesWithAnyCharactersRoundTrip) {
    // The keys must all differ, because the number of entries is compared with the number of cases
    // below. The strings with a zero byte are built with explicit lengths, as a plain literal
    // would be cut at that byte: "nul\0inside" has 10 bytes, not 3.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"questionProgress_7x8=?,56", "hasLearningState:1,stepGapUntilNextAsked:3,stepGapIndex:1,"},
        {"questionProgress_7x8=?,56,TAL", "?,?,?"},
        {"it's", "'quoted'"},
        {"say \"hi\"", "\"double\""},
        {"x'); DROP TABLE prefs; --", "'); DELETE FROM prefs; --"},
        {"stickercollector_pack:completionCount", "%_\\*"},
        {"ünïcödé 7×8 🦊", "日本語 ✓"},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"", "empty key"},
        {std::string(5000, 'k'), std::string(100000, 'v')},
    };
    {
        SqlitePreferenceStore store(dbPath);
        for (const auto& [key, value] : cases) store.SetString(key, value);
        store.Commit();
    }
    SqlitePreferenceStore reopened(dbPath);
    // The failure message takes at most 40 bytes of the key, since one key is 5000 characters
    // long.
    for (const auto& [key, value] : cases) EXPECT_EQ(reopened.GetString(key, "<absent>"), value) << key.substr(0, 40);
    EXPECT_EQ(reopened.Entries().size(), cases.size());
    // Counts on a separate connection, so two keys that had been merged or cut short on the way to
    // disk would show as a missing row.
    EXPECT_EQ(RawDb(dbPath).RowCount(), static_cast<int>(cases.size()));
}

// ---- Commits -------------------------------------------------------------------------------

TEST_F(StoreTest, OneCommitWritesEveryChangedKeyAndNothingBefore) {
    SqlitePreferenceStore store(dbPath);
    // Opened after the store, whose constructor has created the table by then. RowCount would give
    // -1 without it, so the 0 expected below also proves that the table exists.
    RawDb raw(dbPath);
    for (int i = 0; i < 300; ++i) store.SetString("questionProgress_" + std::to_string(i), "v" + std::to_string(i));
    store.SetInt("sequenceCompletionCount", 4);
    EXPECT_EQ(raw.RowCount(), 0);

    {
        // Another reader opened now sees none of the uncommitted writes either.
        SqlitePreferenceStore other(dbPath);
        EXPECT_EQ(other.GetString("questionProgress_7", "absent"), "absent");
    }

    store.Commit();
    // 300 text entries and one integer.
    EXPECT_EQ(raw.RowCount(), 301);
    EXPECT_EQ(raw.Scalar("SELECT text FROM prefs WHERE key = 'questionProgress_299'"), "v299");
    EXPECT_EQ(raw.Scalar("SELECT num FROM prefs WHERE key = 'sequenceCompletionCount'"), "4");

    // Changing some keys rewrites those in place.
    for (int i = 0; i < 10; ++i) store.SetString("questionProgress_" + std::to_string(i), "changed");
    store.Commit();
    // Still 301, because the ten changed keys replace their rows instead of adding new ones.
    EXPECT_EQ(raw.RowCount(), 301);
    EXPECT_EQ(raw.Scalar("SELECT count(*) FROM prefs WHERE text = 'changed'"), "10");
    // A second store reads the committed value while the first is still open on the same file.
    EXPECT_EQ(SqlitePreferenceStore(dbPath).GetString("questionProgress_3", ""), "changed");
}

TEST_F(StoreTest, CommitWritesOnlyWhenSomethingChanged) {
    SqlitePreferenceStore store(dbPath);
    store.SetString("a", "1");
    store.SetInt("b", 2);
    store.Commit();
    // data_version moves whenever another connection commits to the file.
    RawDb raw(dbPath);
    // SQLite's data_version can be compared only between two reads on the same connection, so
    // every call goes through raw.
    const auto version = [&] { return raw.Scalar("PRAGMA data_version").value_or("?"); };
    const std::string before = version();

    {
        // Commits that have nothing to write do not even try: they cannot fail on a lock.
        RawDb locker(dbPath);
        // Takes the write lock. A commit that tried to write now would fail and log an error, so
        // the silent log below proves that none was attempted.
        ASSERT_TRUE(locker.Exec("BEGIN IMMEDIATE"));
        LogLines log;
        store.Commit();
        store.SetString("a", "1");  // the values already stored
        store.SetInt("b", 2);
        store.Commit();
        EXPECT_EQ(log.Total(), 0) << log.All();
        // This transaction changed nothing, so ending it does not move data_version and the
        // comparison that follows holds.
        ASSERT_TRUE(locker.Exec("COMMIT"));
    }
    EXPECT_EQ(version(), before);
    // The counterpart: one value that really differs must move the version, or the equality above
    // would prove nothing.
    store.SetInt("b", 3);
    store.Commit();
    EXPECT_NE(version(), before);
    EXPECT_EQ(raw.Scalar("SELECT num FROM prefs WHERE key = 'b'"), "3");
}

// There is no Commit here; the destructor alone has to write the change. The crash tests avoid
// this path by leaving the process without running destructors.
TEST_F(StoreTest, ClosingTheStoreSavesWhatIsUncommitted) {
    {
        SqlitePreferenceStore store(dbPath);
        store.SetInt("talsDeliveredCount", 8);
    }
    EXPECT_EQ(SqlitePreferenceStore(dbPath).GetInt("talsDeliveredCount", 0), 8);
}

TEST_F(StoreTest, FailedCommitKeepsChangesAndSavesThemNextTime) {
    SqlitePreferenceStore store(dbPath);
    auto clock = std::chrono::steady_clock::now();
    // The store asks this function for the time, and it reads the captured variable, so time
    // stands still until the test moves clock. This decides when a retry is due without any
    // sleeping.
    store.now = [&] { return clock; };
    store.SetString("kept", "before");
    store.Commit();

    RawDb locker(dbPath);
    ASSERT_TRUE(locker.Exec("BEGIN IMMEDIATE"));  // holds the write lock
    LogLines log;
    store.SetString("kept", "after");
    store.SetInt("counter", 1);
    store.Commit();
    store.SetInt("counter", 2);
    // No time has passed since the failed attempt, so this commit must add no second error line,
    // whether or not it has something new to save.
    store.Commit();
    EXPECT_EQ(log.Count(LogLevel::Error, "could not save"), 1) << log.All();
    EXPECT_EQ(log.Count(LogLevel::Error, dbPath), 1);
    EXPECT_EQ(store.GetInt("counter", 0), 2);  // memory keeps working meanwhile
    // Releases the write lock. The connection stays open and serves for the reads below.
    ASSERT_TRUE(locker.Exec("COMMIT"));

    // Exactly one interval is enough: the retry is due when the interval has elapsed, not only
    // after it.
    clock += SqlitePreferenceStore::kRetryInterval;
    store.Commit();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(locker.Scalar("SELECT text FROM prefs WHERE key = 'kept'"), "after");
    // The disk gets 2, the latest value in memory, and not the 1 that was pending when the first
    // attempt failed.
    EXPECT_EQ(locker.Scalar("SELECT num FROM prefs WHERE key = 'counter'"), "2");
}

// ---- A full disk -----------------------------------------------------------------------------

// An SQLite file system over the real one on which, while `full` is set, no file can grow:
// writes within a file's present size go through, writes past its end fail as on a disk
// with no free block. Installed as the default for as long as it lives.
class FullDiskVfs {
public:
    // The default file system is looked up before this one is registered, since afterwards the
    // lookup would return this one. The copy keeps the real functions for everything except
    // opening, so deleting and testing for files work as usual.
    FullDiskVfs() {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "vexla-full-disk";
        // SQLite allocates this many bytes for each open file. The shim takes the front of the
        // block and the real file system's own file object the rest, so both sizes are needed.
        vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
        vfs.pAppData = this;
        vfs.xOpen = &Open;
        sqlite3_vfs_register(&vfs, 1);
        current = this;
    }
    // The real file system becomes the default again before this one is removed. Every connection
    // opened through the shim must be closed by now, because its files still call into this class.
    ~FullDiskVfs() {
        sqlite3_vfs_register(real, 1);
        sqlite3_vfs_unregister(&vfs);
        current = nullptr;
    }
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    // Tests switch this while files are open; Write looks at it on every call, so the change takes
    // effect at once.
    bool full = false;
    // Counts refused write calls, not commits. One failed commit may add more than one, so tests
    // compare it with a range.
    int refusedWrites = 0;

private:
    // The base must stay the first member: SQLite passes a sqlite3_file pointer, and the functions
    // below cast it back to the whole shim.
    struct ShimFile {
        sqlite3_file base;
        sqlite3_file* inner;
    };
    // Open and Write are plain function pointers that get no FullDiskVfs object, so they find it
    // here. That allows one instance at a time.
    static inline FullDiskVfs* current = nullptr;
    static sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->inner; }

    static int Open(sqlite3_vfs* self, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* shim = reinterpret_cast<ShimFile*>(file);
        // The real file object lies directly behind the shim, in the room added to szOsFile.
        shim->inner = reinterpret_cast<sqlite3_file*>(shim + 1);
        // The real file system is passed its own structure and not self, whose name, size and
        // pAppData the constructor has changed.
        const int rc = current->real->xOpen(current->real, name, shim->inner, flags, outFlags);
        // A null table tells SQLite that the file is not open, so the shim's functions are
        // installed only when the real open succeeded and gave methods to forward to.
        shim->base.pMethods = rc == SQLITE_OK && shim->inner->pMethods ? &methods : nullptr;
        (void)self;
        return rc;
    }
    // A write is refused when its end lies past the file's present end. With a size of 8192, 4096
    // bytes at offset 4096 end at 8192 and go through, while the same amount at offset 8192 ends
    // at 12288 and gets SQLITE_FULL. Only this path is limited; truncation and shared memory pass
    // straight on.
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        sqlite3_int64 size = 0;
        Inner(f)->pMethods->xFileSize(Inner(f), &size);
        if (current && current->full && offset + amount > size) {
            ++current->refusedWrites;
            return SQLITE_FULL;
        }
        return Inner(f)->pMethods->xWrite(Inner(f), data, amount, offset);
    }
    static int Close(sqlite3_file* f) {
        const int rc = Inner(f)->pMethods->xClose(Inner(f));
        // Marks the shim as closed, as its file object must not be used after the real one is
        // closed.
        f->pMethods = nullptr;
        return rc;
    }
    // The entries are matched by position, so their order must follow sqlite3_io_methods. The
    // leading 3 is the structure version, which tells SQLite that the shared memory and fetch
    // functions at the end are filled in. Apart from Write, they all hand the call to the real
    // file unchanged.
    static inline const sqlite3_io_methods methods = {
        3,
        &Close,
        [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return Inner(f)->pMethods->xRead(Inner(f), d, n, o); },
        &Write,
        [](sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); },
        [](sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); },
        [](sqlite3_file* f, int lock) { return Inner(f)->pMethods->xLock(Inner(f), lock); },
        [](sqlite3_file* f, int lock) { return Inner(f)->pMethods->xUnlock(Inner(f), lock); },
        [](sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); },
        [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); },
        [](sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags); },
        [](sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); },
        [](sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Inner(f)->pMethods->xFetch(Inner(f), o, n, p); },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Inner(f)->pMethods->xUnfetch(Inner(f), o, p); },
    };

    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
};

class FullDiskTest : public StoreTest {
protected:
    // A member, so it is installed before the test body opens a store and removed after the body's
    // stores are closed.
    FullDiskVfs disk;
    // Stands still unless a test adds to it, and is read by stores whose now is set to return it.
    std::chrono::steady_clock::time_point clock = std::chrono::steady_clock::now();

    // What a few answers write: counters and a learning state per question, each commit a
    // little more than the last, so the log has to grow.
    static void Play(SqlitePreferenceStore& store, int answer) {
        store.SetInt("totalQuestionsAnswered", answer);
        for (int i = 0; i < 200; ++i)
            store.SetString("questionProgress_" + std::to_string(i), std::to_string(answer) + std::string(40, 'p'));
    }
};

TEST_F(FullDiskTest, RetriesAtASteadyPaceAndSavesEverythingOnceThereIsRoom) {
    LogLines log;
    {
        SqlitePreferenceStore store(dbPath);
        store.now = [this] { return clock; };
        // A first commit with room on the disk, so the files exist and the failures below come
        // from growth alone.
        Play(store, 1);
        store.Commit();

        disk.full = true;
        int answer = 1;
        for (int frame = 0; frame < 600; ++frame) {  // ten seconds of frames on a full disk
            // Plays on frames 0, 60 and so on up to 540. That is ten times, so answer ends at 11
            // and new changes keep arriving while the commits fail.
            if (frame % 60 == 0) Play(store, ++answer);
            store.Commit();
            clock += std::chrono::milliseconds(16);
        }
        EXPECT_EQ(store.GetInt("totalQuestionsAnswered", 0), answer) << "the game goes on from memory";
        EXPECT_EQ(log.Count(LogLevel::Error, "could not save"), 1) << log.All();
        EXPECT_EQ(log.Count(LogLevel::Error, "full"), 1) << "the reason is named: " << log.All();
        // Ten seconds at one try a second: about ten tries, not six hundred.
        EXPECT_GE(disk.refusedWrites, 5);
        EXPECT_LE(disk.refusedWrites, 40);

        disk.full = false;
        // Makes the next attempt due even if the last one failed on the final frame.
        clock += SqlitePreferenceStore::kRetryInterval;
        store.Commit();
        EXPECT_EQ(log.Count(LogLevel::Info, "again"), 1) << log.All();
        EXPECT_EQ(RawDb(dbPath).Scalar("SELECT num FROM prefs WHERE key = 'totalQuestionsAnswered'"),
                  std::to_string(answer));
        // Once the disk had room again the log was emptied back into the database.
        std::error_code ec;
        // On an error such as a missing file, file_size returns the largest value and not 0, so
        // the log must be there and be empty. The store is still open at this point, so the
        // emptying is not the work of closing it.
        EXPECT_EQ(fs::file_size(dbPath + "-wal", ec), 0u);
    }
    // Checked after the store has closed: the whole outage gave one error line, and closing added
    // none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();
}

TEST_F(FullDiskTest, ClosingTriesOnceMoreAndNamesWhatIsLost) {
    LogLines log;
    {
        SqlitePreferenceStore store(dbPath);
        store.now = [this] { return clock; };
        Play(store, 1);
        store.Commit();
        disk.full = true;
        Play(store, 2);
        store.Commit();  // fails: the next try is a second away
        disk.full = false;
    }  // closing within that second still saves
    // The clock never moved, so the waiting time before a retry cannot have passed. The value is
    // on disk because the destructor does not wait for it.
    EXPECT_EQ(SqlitePreferenceStore(dbPath).GetInt("totalQuestionsAnswered", 0), 2);

    {
        // This store keeps its default clock, since the outcome does not depend on time: the disk
        // stays full through both the commit and the close.
        SqlitePreferenceStore store(dbPath);
        disk.full = true;
        Play(store, 3);
        store.Commit();
    }
    // Room returns only after the store is gone, so the last attempt failed too. The next open
    // then works normally.
    disk.full = false;
    EXPECT_EQ(log.Count(LogLevel::Error, "before closing"), 1) << log.All();
    // Keys are named in text order, so questionProgress_0 and questionProgress_1 come first and
    // totalQuestionsAnswered sorts last, behind the cut.
    EXPECT_EQ(log.Count(LogLevel::Error, "this progress is lost: questionProgress_0, questionProgress_1"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "totalQuestionsAnswered"), 0) << "a dozen keys are named, then a count";
    // 201 changed keys less the 12 that are named leaves 189.
    EXPECT_EQ(log.Count(LogLevel::Error, "and 189 more"), 1) << log.All();
    // Still the value of the earlier session; nothing of the failed commit reached the file.
    EXPECT_EQ(SqlitePreferenceStore(dbPath).GetInt("totalQuestionsAnswered", 0), 2);
}

// ---- Damaged and unusable files --------------------------------------------------------------

struct DamageCase {
    const char* name;
    // Gets the path of a file that does not exist yet and must leave one there, complete and
    // closed.
    std::function<void(const std::string& path)> damage;
    // Entries still read from the damaged file: an exact count, or kSome (some, not all).
    int kept = 0;
};
constexpr int kSome = -1;

// GoogleTest uses this to show the parameter by name; without it the raw bytes of the struct would
// be printed.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFileTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

// A real store file with enough rows to span several pages.
void WriteRealStore(const std::string& path) {
    SqlitePreferenceStore store(path);
    for (int i = 0; i < 600; ++i) store.SetString("questionProgress_" + std::to_string(i), std::string(60, 'x'));
    store.Commit();
}

// A case that leaves kept at its default of 0 expects nothing to be carried over. ForeignSchema is
// a sound SQLite file without this store's tables, and it must be moved aside like garbage.
const DamageCase kDamageCases[] = {
    {"GarbageBytes",
     [](const std::string& p) {
         std::string bytes;
         for (int i = 0; i < 300; ++i) bytes += "not a database, just some text " + std::to_string(i) + "\n";
         WriteFile(p, bytes);
     }},
    {"ZeroLength", [](const std::string& p) { WriteFile(p, ""); }},
    {"ForeignSchema",
     [](const std::string& p) {
         RawDb(p).Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3);");
     }},
    {"PrefsTableOfAnotherShape",
     [](const std::string& p) {
         // The version row is one the store accepts, but prefs lacks the expected columns, so
         // looking at the version alone would not reveal the problem.
         RawDb(p).Exec(
             "CREATE TABLE meta(key TEXT PRIMARY KEY, value INTEGER);"
             "INSERT INTO meta VALUES('schema_version', 1);"
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);");
     }},
    {"CorruptedPage",
     [](const std::string& p) {
         WriteRealStore(p);
         std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
         // SQLite numbers pages from 1, so with pages of 4096 bytes offset 12288 is the start of
         // page 4.
         file.seekp(3 * 4096);  // the root page of the table: nothing can be found any more
         const std::string junk(4096, '\xab');
         file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     }},
    // One leaf page in the middle of the table: only the rows on it are lost.
    {"CorruptedLeafPage",
     [](const std::string& p) {
         WriteRealStore(p);
         std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
         // Offset 36864, the start of page 10.
         file.seekp(9 * 4096);
         const std::string junk(4096, '\xab');
         file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     },
     kSome},
    // A row that breaks the table's check: the other 600 rows are all kept.
    {"RowBreakingTheTableCheck",
     [](const std::string& p) {
         WriteRealStore(p);
         RawDb(p).Exec("PRAGMA ignore_check_constraints = 1; INSERT INTO prefs VALUES('odd', 7, 'x', NULL);");
     },
     600},
    // Reads of the rows never touch the free-page list, only later writes would: the store
    // checks the whole file at open so such a file cannot fail every commit afterwards.
    {"CorruptedFreeList",
     [](const std::string& p) {
         WriteRealStore(p);
         // The comparison is by text, so the rows that stay are 0, 1, 10 to 19, 100 to 199 and 2,
         // which makes 1 + 1 + 10 + 100 + 1 = 113. The pages emptied by the delete form the free
         // list that is spoiled next.
         RawDb(p).Exec("DELETE FROM prefs WHERE key > 'questionProgress_2'");
         std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(32);  // header: first free-list trunk page, big-endian
         // The length is given because the bytes begin with a zero. They name a page far beyond
         // the end of the file.
         file.write("\x00\x7f\xff\xff", 4);
     },
     113},  // the keys up to "questionProgress_2", as text
};

TEST_P(DamagedFileTest, IsMovedAsideWithAWarningAndAFreshStoreStarts) {
    GetParam().damage(dbPath);
    ASSERT_TRUE(fs::exists(dbPath));
    // Measured before the store opens the file, since afterwards dbPath names the fresh database.
    const auto originalSize = fs::file_size(dbPath);
    size_t kept = 0;
    {
        LogLines log;
        SqlitePreferenceStore store(dbPath);
        EXPECT_TRUE(store.IsPersistent());
        kept = store.Entries().size();
        if (GetParam().kept == kSome) {
            EXPECT_GT(kept, 0u);
            EXPECT_LT(kept, 600u);
        } else {
            EXPECT_EQ(kept, static_cast<size_t>(GetParam().kept));
        }
        // Whatever was saved must be whole: a row cut or garbled by the damage would differ from
        // the 60 x's.
        for (const auto& [key, value] : store.Entries()) EXPECT_EQ(value, std::string(60, 'x')) << key;
        EXPECT_EQ(log.Count(LogLevel::Warning, "damaged"), 1) << log.All();
        EXPECT_EQ(log.Count(LogLevel::Warning, dbPath), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
        // The fresh file must accept writes in the same session, not only after a restart.
        store.SetString("afterwards", "works");
        store.Commit();
    }
    const auto moved = DamagedFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(fs::file_size(moved[0]), originalSize);  // kept as it was, for inspection

    // The fresh file holds what was saved from the damaged one.
    LogLines log;
    SqlitePreferenceStore reopened(dbPath);
    EXPECT_EQ(reopened.GetString("afterwards", ""), "works");
    // The rescued entries plus "afterwards".
    EXPECT_EQ(reopened.Entries().size(), kept + 1);
    // The second start is silent, so the damage is reported once and not on every start.
    EXPECT_EQ(log.Total(), 0) << log.All();
}

// The case names become part of the test names, so they must be unique and contain only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Store, DamagedFileTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever happened to the version table, the entries are intact and must all be kept:
// looking at the file lists them, and the game moves the file aside and starts a fresh one
// with every one of them. Only a readable, newer version leaves the file alone (below).
struct MetaDamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
};

void PrintTo(const MetaDamageCase& c, std::ostream* os) { *os << c.name; }

// Overwrites the root page of the table or index called name with junk.
void SpoilRootPage(const std::string& path, const std::string& name) {
    long long page = 0, pageSize = 0;
    {
        RawDb raw(path);
        page = std::stoll(raw.Scalar("SELECT rootpage FROM sqlite_schema WHERE name = '" + name + "'").value_or("0"));
        pageSize = std::stoll(raw.Scalar("PRAGMA page_size").value_or("0"));
    }
    // Page 1 holds the file header and the schema, so the result must be higher; 0 means that no
    // such table or index exists. A failure here only leaves this function, so the caller has to
    // check for it.
    ASSERT_GT(page, 1) << name;
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // Pages count from 1, so page 5 with 4096 bytes a page starts at 16384.
    file.seekp((page - 1) * pageSize);
    const std::string junk(static_cast<size_t>(pageSize), '\xab');
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Some versions only look newer: converted to integers, '2 (beta)' and 2.5 both give 2, and a
// store that skipped the type check would leave the file alone. The last case spoils the automatic
// index behind the table's primary key, so the version row is intact but a lookup by key runs into
// the junk.
const MetaDamageCase kMetaDamageCases[] = {
    {"TableDropped", [](const std::string& p) { RawDb(p).Exec("DROP TABLE meta"); }},
    {"VersionRowMissing", [](const std::string& p) { RawDb(p).Exec("DELETE FROM meta"); }},
    {"VersionZero", [](const std::string& p) { RawDb(p).Exec("UPDATE meta SET value = 0"); }},
    {"VersionNegative", [](const std::string& p) { RawDb(p).Exec("UPDATE meta SET value = -3"); }},
    {"VersionText", [](const std::string& p) { RawDb(p).Exec("UPDATE meta SET value = 'one'"); }},
    {"VersionNewerButText", [](const std::string& p) { RawDb(p).Exec("UPDATE meta SET value = '2 (beta)'"); }},
    {"VersionFraction", [](const std::string& p) { RawDb(p).Exec("UPDATE meta SET value = 2.5"); }},
    {"VersionBlob", [](const std::string& p) { RawDb(p).Exec("UPDATE meta SET value = x'02'"); }},
    {"VersionNull",
     [](const std::string& p) {
         // The table is built again with a value column that has no type or constraint, so it
         // accepts the NULL.
         RawDb(p).Exec("DROP TABLE meta; CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
                       "INSERT INTO meta VALUES('schema_version', NULL);");
     }},
    {"TableOfAnotherShape",
     [](const std::string& p) {
         // The right version is there, but under other column names, so the query for it fails
         // instead of finding no row.
         RawDb(p).Exec("DROP TABLE meta; CREATE TABLE meta(name TEXT, version TEXT);"
                       "INSERT INTO meta VALUES('schema_version', '1');");
     }},
    {"TablePageDamaged", [](const std::string& p) { SpoilRootPage(p, "meta"); }},
    {"IndexPageDamaged", [](const std::string& p) { SpoilRootPage(p, "sqlite_autoindex_meta_1"); }},
};

class DamagedMetaTest : public StoreTest, public ::testing::WithParamInterface<MetaDamageCase> {};

TEST_P(DamagedMetaTest, EveryReadableEntryIsKept) {
    WriteRealStore(dbPath);
    {
        SqlitePreferenceStore store(dbPath);
        // Saved when the store closes, which brings the total to 601 and puts both types in the
        // file.
        store.SetInt("sequenceCompletionCount", 7);
    }
    GetParam().damage(dbPath);
    // An ASSERT inside SpoilRootPage ends only that function. Without this check the test would go
    // on with an undamaged file.
    if (HasFatalFailure()) return;
    // Used on the inspected, the rescued and the reopened store alike, so no stage may lose an
    // entry.
    const auto expectAll = [](const SqlitePreferenceStore& store) {
        EXPECT_EQ(store.Entries().size(), 601u);
        EXPECT_EQ(store.GetInt("sequenceCompletionCount", 0), 7);
        EXPECT_EQ(store.GetString("questionProgress_273", ""), std::string(60, 'x'));
    };

    // Looking (--dump-prefs) lists them, says what is wrong and changes nothing.
    std::ifstream in(dbPath, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    {
        LogLines log;
        SqlitePreferenceStore looked(dbPath, vexla::StoreAccess::Inspect);
        expectAll(looked);
        EXPECT_TRUE(looked.WasRead());
        EXPECT_FALSE(looked.IsNewerVersion());
        EXPECT_FALSE(looked.Problem().empty());
    }
    std::ifstream again(dbPath, std::ios::binary);
    // The comparison is byte for byte, because a write that kept the size would escape a check of
    // the length.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), bytes);
    EXPECT_TRUE(DamagedFiles().empty());

    // The game keeps them all in a fresh store and keeps the old file beside it.
    {
        LogLines log;
        SqlitePreferenceStore store(dbPath);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.IsNewerVersion());
        expectAll(store);
        EXPECT_EQ(log.Count(LogLevel::Warning, "601 entries that could be read"), 1) << log.All();
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
    }
    EXPECT_EQ(DamagedFiles().size(), 1u);
    LogLines log;
    SqlitePreferenceStore reopened(dbPath);
    expectAll(reopened);
    EXPECT_EQ(log.Total(), 0) << log.All();
    // The fresh file has a proper version row again, whatever the old one held.
    EXPECT_EQ(RawDb(dbPath).Scalar("SELECT value FROM meta WHERE key = 'schema_version'"), "1");
}

INSTANTIATE_TEST_SUITE_P(Store, DamagedMetaTest, ::testing::ValuesIn(kMetaDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, NewerVersionIsReadButNeverMovedOrChanged) {
    WriteRealStore(dbPath);
    // The unknown table makes the file differ from this version's schema as well, and even so it
    // must not be taken for damaged.
    RawDb(dbPath).Exec("UPDATE meta SET value = 2 WHERE key = 'schema_version';"
                       "CREATE TABLE things_of_the_future(x);");
    const auto before = fs::file_size(dbPath);
    {
        LogLines log;
        SqlitePreferenceStore store(dbPath);
        EXPECT_TRUE(store.IsNewerVersion());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.Entries().size(), 600u);
        EXPECT_EQ(log.Count(LogLevel::Warning, "newer version"), 1) << log.All();
        EXPECT_EQ(log.Count(LogLevel::Warning, "in memory only"), 1) << log.All();
        // The change has to show in this session but never reach the file; the raw reads at the
        // end confirm both the old text and version 2.
        store.SetString("questionProgress_1", "changed");
        store.Commit();
        EXPECT_EQ(store.GetString("questionProgress_1", ""), "changed");
    }
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_EQ(fs::file_size(dbPath), before);
    RawDb raw(dbPath);
    // The size alone would not reveal a value overwritten in place, so the row itself is read.
    EXPECT_EQ(raw.Scalar("SELECT text FROM prefs WHERE key = 'questionProgress_1'"), std::string(60, 'x'));
    EXPECT_EQ(raw.Scalar("SELECT value FROM meta WHERE key = 'schema_version'"), "2");
}

TEST_F(StoreTest, DamageInsideRowsCostsOnlyThoseRows) {
    WriteRealStore(dbPath);
    {
        SqlitePreferenceStore store(dbPath);
        store.SetInt("totalQuestionsAnswered", 42);
    }
    // A row the game never writes: an integer entry whose value is text breaks NOT NULL.
    RawDb(dbPath).Exec("PRAGMA ignore_check_constraints = 1;"
                       "INSERT INTO prefs VALUES('broken', 9, NULL, NULL);");
    LogLines log;
    SqlitePreferenceStore store(dbPath);
    EXPECT_EQ(store.GetInt("totalQuestionsAnswered", 0), 42);
    // 600 texts and the counter; the broken row is not among them.
    EXPECT_EQ(store.Entries().size(), 601u);
    EXPECT_EQ(DamagedFiles().size(), 1u) << "the damaged file is kept as a backup";
    EXPECT_EQ(log.Count(LogLevel::Warning, "601 entries that could be read"), 1) << log.All();
}

// The rounds normally finish well within one second, so a name built from the time alone would
// repeat, and a later file would replace an earlier one.
TEST_F(StoreTest, DamagedFilesOfTheSameSecondAreAllKept) {
    for (int round = 0; round < 3; ++round) {
        WriteFile(dbPath, "garbage " + std::to_string(round));
        LogLines log;
        SqlitePreferenceStore store(dbPath);
    }
    EXPECT_EQ(DamagedFiles().size(), 3u);
}

// These rows go in without switching off the checks, so the table's own rules allow them and the
// file counts as sound. They are skipped with a warning and nothing is moved aside, unlike a row
// that breaks a constraint.
TEST_F(StoreTest, MalformedRowsAreSkippedAndTheRestLoads) {
    WriteRealStore(dbPath);
    RawDb(dbPath).Exec(
        "INSERT INTO prefs VALUES('textWithoutText', 1, NULL, NULL);"
        "INSERT INTO prefs VALUES('hugeNumber', 0, NULL, 1099511627776);"
        "INSERT INTO prefs VALUES('numberAsText', 0, 'seven', NULL);");
    LogLines log;
    SqlitePreferenceStore store(dbPath);
    EXPECT_EQ(store.GetString("questionProgress_5", ""), std::string(60, 'x'));
    // 1099511627776 is 2 to the power of 40, far above INT_MAX. The entry is dropped, so the
    // default comes back and not a truncated number.
    EXPECT_EQ(store.GetInt("hugeNumber", -1), -1);
    EXPECT_EQ(store.Entries().size(), 600u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ignored 3 malformed"), 1) << log.All();
    EXPECT_TRUE(DamagedFiles().empty());
}

struct UnusablePathCase {
    const char* name;
    // Prepares whatever obstacle the case needs inside dir and returns the path to open.
    std::function<std::string(const std::string& dir)> makePath;
};

void PrintTo(const UnusablePathCase& c, std::ostream* os) { *os << c.name; }

class UnusablePathTest : public StoreTest, public ::testing::WithParamInterface<UnusablePathCase> {};

const UnusablePathCase kUnusablePathCases[] = {
    {"DirectoryMissing", [](const std::string& d) { return d + "/missing/prefs.db"; }},
    // Holds even for root, unlike a read-only mode bit.
    {"ParentIsAFile",
     [](const std::string& d) {
         WriteFile(d + "/file", "x");
         return d + "/file/prefs.db";
     }},
    {"PathIsADirectory",
     [](const std::string& d) {
         fs::create_directory(d + "/prefs.db");
         return d + "/prefs.db";
     }},
};

TEST_P(UnusablePathTest, StoreWorksInMemoryAndSaysSoOnce) {
    const std::string path = GetParam().makePath(dir);
    LogLines log;
    SqlitePreferenceStore store(path);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error, path), 1) << log.All();
    EXPECT_EQ(log.Count(LogLevel::Error, "in memory only"), 1);

    store.SetString("selectedTables", "3");
    store.SetInt("totalQuestionsAnswered", 1);
    store.Commit();
    store.SetInt("totalQuestionsAnswered", 2);
    store.Commit();
    EXPECT_EQ(store.GetString("selectedTables", ""), "3");
    EXPECT_EQ(store.GetInt("totalQuestionsAnswered", 0), 2);
    EXPECT_EQ(store.Entries().size(), 2u);
    // The one line is the error from opening. Two commits and the getters add nothing, so a game
    // running without a file does not fill the log.
    EXPECT_EQ(log.Total(), 1) << log.All();
    // Matters for PathIsADirectory, where something exists at the database path but is not a
    // damaged database.
    EXPECT_TRUE(DamagedFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Store, UnusablePathTest, ::testing::ValuesIn(kUnusablePathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, LockedDatabaseIsLeftAloneNotTakenForDamaged) {
    {
        SqlitePreferenceStore store(dbPath);
        store.SetString("progress", "precious");
    }
    {
        RawDb holder(dbPath);
        // In exclusive locking mode the connection keeps its lock after the COMMIT until it
        // closes. The SELECT is there so that the file is really accessed and the lock is taken.
        ASSERT_TRUE(holder.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM prefs; COMMIT;"));
        LogLines log;
        SqlitePreferenceStore store(dbPath);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error, "cannot open"), 1) << log.All();
        // The move of a damaged file is reported as a warning, so having none shows that the lock
        // was not read as damage.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.All();
    }
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_EQ(SqlitePreferenceStore(dbPath).GetString("progress", ""), "precious");
}

// ---- Crashes ---------------------------------------------------------------------------------

// Kills the child on the way out, whatever happened in the test.
struct Child {
    pid_t pid = -1;
    ~Child() {
        // Zero or less must never reach kill: 0 would signal the whole process group and -1 every
        // process it may signal. The forked child sees pid 0 here and -1 means there is nothing
        // left to end.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        // The process has been collected and its number may be used again, so the destructor must
        // not signal it.
        pid = -1;
        return status;
    }
};

// In both kinds the store's destructor never runs. The first leaves by itself right after its last
// write, the second is stopped while it waits with the store open.
enum class CrashKind { ExitsAtOnce, KilledFromOutside };

class CrashTest : public StoreTest, public ::testing::WithParamInterface<CrashKind> {};

TEST_P(CrashTest, CommittedKeysSurviveAndUncommittedOnesDoNot) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    Child child;
    child.pid = fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        // As a frame would: writes, the tick's commit, then writes of the next tick.
        SqlitePreferenceStore store(dbPath);
        for (int i = 0; i < 100; ++i) store.SetString("committed_" + std::to_string(i), "yes");
        store.SetInt("counter", 1);
        store.Commit();
        for (int i = 0; i < 100; ++i) store.SetString("pending_" + std::to_string(i), "no");
        store.SetInt("counter", 2);
        // Overwrites a committed key without committing, so the parent can tell that the older
        // value is still there and not merely that the key exists.
        store.SetString("committed_0", "overwritten");
        // _exit skips destructors, so the store gets no chance to save on closing, and the child
        // does not run on into the parent's half of the test.
        if (GetParam() == CrashKind::ExitsAtOnce) _exit(0);
        const char byte = 1;
        // Sent only after the pending writes are made, so the parent cannot kill the child too
        // early.
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, read returns 0 if the child dies before
    // sending its byte. Otherwise it would wait for ever.
    close(ready[1]);
    if (GetParam() == CrashKind::KilledFromOutside) {
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        kill(child.pid, SIGKILL);
    }
    close(ready[0]);
    const int status = child.Wait();
    if (GetParam() == CrashKind::ExitsAtOnce) {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child failed before its exit";
    } else {
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    LogLines log;
    SqlitePreferenceStore store(dbPath);
    // Opening after a crash must be silent: a leftover log file is a normal state and not damage.
    EXPECT_EQ(log.Total(), 0) << log.All();
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(store.GetString("committed_" + std::to_string(i), ""), "yes") << i;
        EXPECT_EQ(store.GetString("pending_" + std::to_string(i), "absent"), "absent") << i;
    }
    EXPECT_EQ(store.GetInt("counter", 0), 1);
    // 100 committed texts and the counter; no pending key has slipped in.
    EXPECT_EQ(store.Entries().size(), 101u);
}

INSTANTIATE_TEST_SUITE_P(Store, CrashTest, ::testing::Values(CrashKind::ExitsAtOnce, CrashKind::KilledFromOutside),
                         [](const auto& info) {
                             return info.param == CrashKind::ExitsAtOnce ? "ExitsAtOnce" : "KilledFromOutside";
                         });

// A kill in the middle of a stream of commits leaves exactly one whole commit's state.
TEST_F(StoreTest, KillDuringCommitsNeverLeavesHalfACommit) {
    // The delays stop the child at different points of its run, the first right after it has
    // reported its first commit.
    for (const int delayMs : {0, 15, 60}) {
        SCOPED_TRACE("kill after " + std::to_string(delayMs) + " ms");
        std::error_code ec;
        // Each round starts without a database. The log and shared memory files go too, because a
        // log from the last round must not meet a new database. The error code covers files that
        // are not there.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(dbPath + suffix, ec);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        Child child;
        child.pid = fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            SqlitePreferenceStore store(dbPath);
            for (int generation = 1; generation < 200000; ++generation) {
                // All 150 keys get the same number, so a commit applied in part would show as two
                // different numbers.
                for (int i = 0; i < 150; ++i) store.SetInt("key_" + std::to_string(i), generation);
                store.Commit();
                // Reported after the first commit, so at least generation 1 must be found however
                // early the kill comes.
                if (generation == 1) {
                    const char byte = 1;
                    if (write(ready[1], &byte, 1) != 1) _exit(2);
                }
            }
            _exit(3);  // the parent should have killed us long before
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child.pid, SIGKILL);
        const int status = child.Wait();
        // If the child had left the loop by itself it would have exited with a code, and the kill
        // would have tested nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        LogLines log;
        SqlitePreferenceStore store(dbPath);
        EXPECT_EQ(log.Total(), 0) << log.All();
        // Which generation survives depends on timing, so the first key sets the number that all
        // others must match.
        const int generation = store.GetInt("key_0", 0);
        EXPECT_GE(generation, 1);
        for (int i = 0; i < 150; ++i) ASSERT_EQ(store.GetInt("key_" + std::to_string(i), -1), generation) << i;
    }
}

// ---- Data directory --------------------------------------------------------------------------

class DataDirectoryTest : public StoreTest {
protected:
    void SetUp() override {
        // Comes first, and its counterpart in TearDown last, so the variables are saved and
        // restored while the base fixture is intact.
        StoreTest::SetUp();
        for (const char* name : kNames)
            if (const char* value = std::getenv(name)) saved[name] = value;
    }
    void TearDown() override {
        for (const char* name : kNames) {
            // A name missing from the map was unset before the test, so it is removed again
            // instead of being set to an empty string.
            if (saved.count(name))
                setenv(name, saved[name].c_str(), 1);
            else
                unsetenv(name);
        }
        StoreTest::TearDown();
    }
    // Null removes the variable, while "" sets it to empty; the cases below need both.
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Must list every variable that a test here changes, or the change would leak into tests that
    // run later in the same process.
    static constexpr const char* kNames[] = {"VEXLA_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::map<std::string, std::string> saved;
};

TEST_F(DataDirectoryTest, FollowsOverrideThenXdgThenHome) {
    struct Case {
        const char* vexla;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The rows cover the order of precedence, a trailing slash that must not be doubled, and
    // values that are passed over. The override is used as it stands, while the XDG and HOME
    // locations get the application's own subdirectory.
    const Case cases[] = {
        {"/custom/place", "/xdg", "/home/ann", "/custom/place"},
        {nullptr, "/xdg", "/home/ann", "/xdg/vexla-tables"},
        {nullptr, "/xdg/", "/home/ann", "/xdg/vexla-tables"},
        {"", "/xdg", "/home/ann", "/xdg/vexla-tables"},                      // empty means unset
        {nullptr, "relative/data", "/home/ann", "/home/ann/.local/share/vexla-tables"},  // invalid XDG value
        {nullptr, nullptr, "/home/ann", "/home/ann/.local/share/vexla-tables"},
        {nullptr, "", "/home/ann", "/home/ann/.local/share/vexla-tables"},
    };
    for (const Case& c : cases) {
        Set("VEXLA_DATA_DIR", c.vexla);
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        // The environment has to be read on every call; a result kept from the first row would
        // fail the ones after it.
        EXPECT_EQ(SqlitePreferenceStore::DefaultDataDirectory(), c.expected)
            << "VEXLA_DATA_DIR=" << (c.vexla ? c.vexla : "(unset)") << " XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(DataDirectoryTest, EnsureDirectoryCreatesParentsOrExplainsWhyNot) {
    std::string error;
    const std::string nested = dir + "/a/b/c";
    // Neither a nor b exists yet, so the call has to create the whole chain.
    EXPECT_TRUE(SqlitePreferenceStore::EnsureDirectory(nested, &error)) << error;
    EXPECT_TRUE(fs::is_directory(nested));
    // Succeeds on an existing directory, and the error pointer may be null.
    EXPECT_TRUE(SqlitePreferenceStore::EnsureDirectory(nested, nullptr));  // already there

    WriteFile(dir + "/plain", "x");
    // Each path is paired with text that its message must contain. For the path below a plain file
    // that text is the path itself, as the reason in words may come from the system.
    const std::pair<std::string, std::string> failures[] = {
        {dir + "/plain", "not a directory"},
        {dir + "/plain/below", dir + "/plain/below"},
        {"", "no data directory"},
    };
    for (const auto& [path, reason] : failures) {
        // Cleared so that the message of the previous case cannot satisfy the search for this one.
        error.clear();
        EXPECT_FALSE(SqlitePreferenceStore::EnsureDirectory(path, &error)) << path;
        EXPECT_NE(error.find(reason), std::string::npos) << path << ": " << error;
    }
}

}  // namespace
