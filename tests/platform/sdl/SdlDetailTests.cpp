// The SDL backend's SDL-free pieces: path and address checks, PATH search, device id,
// UTF-8 editing, line splitting, the UTC offset and the LRU cache.
#include "platform/sdl/SdlDetail.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/Log.h"
#include "SdlTestSupport.h"

namespace fs = std::filesystem;
using namespace vexla::sdl;

namespace {

using vexla::testing::TempDir;

// A file that cannot be opened reads as an empty string, so a comparison with the expected content
// fails instead of throwing.
std::string ReadFile(const std::string& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ResourcePaths, OnlyPathsInsideTheAssetsFolderAreAccepted) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Dots are refused only as a whole ".." component: "..hidden/file" passes, while "sprites/.."
    // fails although it would not leave the folder. Backslashes and drive letters are refused on
    // this platform too.
    const Case cases[] = {
        {"sprites/button.svg", true},
        {"a.png", true},
        {"chant/7x8=?,56", true},
        {"..hidden/file", true},  // a name that merely starts with dots
        {"sprites/./button.svg", true},
        {"", false},
        {"/etc/passwd", false},
        {"\\\\server\\share", false},
        {"../secret.txt", false},
        {"sprites/../../secret.txt", false},
        {"sprites/..", false},
        {"..", false},
        {"sprites\\..\\..\\secret.txt", false},
        {"C:/Windows/win.ini", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSafeResourcePath(c.path), c.safe) << c.path;
    // The length 3 keeps the zero byte in the string; built from the literal alone it would end
    // after "a" and be an acceptable name.
    EXPECT_FALSE(IsSafeResourcePath(std::string("a\0b", 3)));
}

// Every refused page that really exists fails for one reason of its own: its ending, being a
// folder, a link out of the assets, or the spelling of its address.
TEST(ShippedPages, OnlyExistingPagesInsideTheAssetsFolderOpenAsFiles) {
    TempDir assets, outside;
    fs::create_directories(assets / "pages");
    std::ofstream(assets / "pages/privacy.html") << "<p>policy</p>";
    std::ofstream(assets / "pages/notes.txt") << "text";
    fs::create_directories(assets / "pages/folder.html");
    std::ofstream(outside / "secret.html") << "<p>not ours</p>";
    fs::create_symlink(outside / "secret.html", assets / "pages/link.html");
    // The address is built from the resolved folder, so the expected one must be too, in case the
    // temporary folder is itself reached through a link.
    const std::string root = fs::canonical(assets.path).string();
    const std::string page = "file://" + root + "/pages/privacy.html";

    struct Case {
        std::string url;
        bool opens;
    };
    // Accepted are paths relative to the assets folder and absolute ones inside it, with the
    // scheme in either case. "pages/../pages/privacy.html" names the right file and is still
    // refused: dot components, doubled slashes, queries, fragments and escapes are not normalised
    // but rejected.
    const Case cases[] = {
        {"file:pages/privacy.html", true},
        {"FILE:pages/privacy.html", true},
        {"file://" + root + "/pages/privacy.html", true},
        {"file:" + root + "/pages/privacy.html", true},
        {"file:pages/missing.html", false},
        {"file:pages/notes.txt", false},
        {"file:pages/folder.html", false},
        {"file:pages/link.html", false},            // a link that leads out of the folder
        {"file://" + outside.path + "/secret.html", false},
        {"file:///etc/passwd", false},
        {"file:../" + fs::path(outside.path).filename().string() + "/secret.html", false},
        {"file:pages/../pages/privacy.html", false},
        {"file:pages/./privacy.html", false},
        {"file:pages//privacy.html", false},
        {"file://localhost/pages/privacy.html", false},
        {"file:pages/privacy.html?x=1", false},
        {"file:pages/privacy.html#top", false},
        {"file:pages/privacy%2ehtml", false},
        {"file:pages/priv acy.html", false},
        {"file:pages\\privacy.html", false},
        {"file:", false},
        {"https://example.org/pages/privacy.html", false},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason found below was written by this call and not by an
        // earlier one.
        std::string reason;
        const auto address = ShippedPageAddress(c.url, assets.path, &reason);
        EXPECT_EQ(address.has_value(), c.opens) << c.url << ": " << reason;
        if (address) {
            // However the page was spelled, the result is the same absolute address.
            EXPECT_EQ(*address, page) << c.url;
        } else {
            EXPECT_FALSE(reason.empty()) << c.url;
        }
    }
    // Without an assets folder no page can be inside it. The reason pointer is optional, so null
    // is passed here.
    EXPECT_FALSE(ShippedPageAddress("file:pages/privacy.html", "", nullptr));
}

// The space in "my assets" must come out as %20, since the result is a URL and not a path. The
// caller's address has no space; it comes from the folder name alone.
TEST(ShippedPages, AFolderNameThatNeedsEscapingIsEscapedInTheAddress) {
    TempDir parent;
    const std::string assets = parent / "my assets";
    fs::create_directories(assets + "/pages");
    std::ofstream(assets + "/pages/feedback.html") << "<p>feedback</p>";
    const auto address = ShippedPageAddress("file:pages/feedback.html", assets, nullptr);
    ASSERT_TRUE(address);
    EXPECT_EQ(*address, "file://" + fs::canonical(parent.path).string() + "/my%20assets/pages/feedback.html");
}

// An empty folder adds no slash, as "/a.png" would turn a relative path into one from the root.
TEST(ResourcePaths, JoinPutsOneSlashBetween) {
    EXPECT_EQ(JoinPath("/assets", "a.png"), "/assets/a.png");
    EXPECT_EQ(JoinPath("/assets/", "a.png"), "/assets/a.png");
    EXPECT_EQ(JoinPath("", "a.png"), "a.png");
}

TEST(WebAddresses, OnlyPlainHttpAddressesAreOpened) {
    struct Case {
        std::string url;
        bool safe;
    };
    const Case cases[] = {
        {"https://example.org/feedback?from=game&v=1.2#top", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Privacy", true},
        {"https://example.org/a%20b", true},
        {"https://user@example.org:8080/p;x=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org", false},
        {"-https://example.org", false},
        {" https://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\"quoted\"", false},
        {"https://example.org/`id`", false},
        {"https://example.org/$(id)'", false},
        {"https://example.org/a\\b", false},
        {"https://example.org/\n", false},
        {"https://example.org/%zz", false},
        {"https://example.org/%2", false},
        {"https://exämple.org", false},
        {"https://example.org/" + std::string(3000, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSafeWebAddress(c.url), c.safe) << c.url;
}

// Both folders hold a "tool", but the one in the first folder cannot be run, so the search has to
// go on to the second instead of stopping at the first matching name.
TEST(ExecutableSearch, FindsOnlyExecutableFilesInListedFolders) {
    TempDir a, b;
    const std::string plain = a / "tool";
    std::ofstream(plain) << "#!/bin/sh\n";
    ::chmod(plain.c_str(), 0644);  // not executable
    const std::string runnable = b / "tool";
    std::ofstream(runnable) << "#!/bin/sh\n";
    ::chmod(runnable.c_str(), 0755);
    fs::create_directory(a / "folder-tool");

    EXPECT_EQ(FindExecutableOnPath("tool", a.path + ":" + b.path), runnable);
    // Empty entries at the start and end of the list do not stop the search.
    EXPECT_EQ(FindExecutableOnPath("tool", "::" + b.path + ":"), runnable);
    EXPECT_FALSE(FindExecutableOnPath("tool", a.path).has_value());
    // Folders normally carry the execute bit as well, so checking that bit alone would accept this
    // one.
    EXPECT_FALSE(FindExecutableOnPath("folder-tool", a.path).has_value());
    EXPECT_FALSE(FindExecutableOnPath("tool", "").has_value());
    EXPECT_FALSE(FindExecutableOnPath("../tool", b.path).has_value());
}

TEST(DeviceId, MadeOnceAndKeptInTheDataFolder) {
    TempDir dir, other;
    const std::string id = LoadOrCreateDeviceId(dir.path);
    EXPECT_TRUE(IsWellFormedDeviceId(id)) << id;
    // The file holds the id and a newline, so reading it back has to drop the newline before the
    // id is checked.
    EXPECT_EQ(ReadFile(dir / "device-id"), id + "\n");
    EXPECT_EQ(LoadOrCreateDeviceId(dir.path), id);
    EXPECT_NE(LoadOrCreateDeviceId(other.path), id);
    // No temporary file is left behind.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path)) ++files;
    EXPECT_EQ(files, 1u);
}

TEST(DeviceId, DamagedFileIsReplaced) {
    // The third value has the full 32 characters but in upper case, and the fourth is lower case
    // but only 20 long: both length and case count.
    for (const std::string damaged : {"", "not-an-id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123"}) {
        TempDir dir;
        std::ofstream(dir / "device-id") << damaged;
        const std::string id = LoadOrCreateDeviceId(dir.path);
        EXPECT_TRUE(IsWellFormedDeviceId(id)) << damaged;
        EXPECT_EQ(ReadFile(dir / "device-id"), id + "\n") << damaged;
    }
}

// The missing folder is not created. The caller still gets a usable id, but as nothing was saved,
// it cannot be read back in a later run.
TEST(DeviceId, UnwritableFolderGivesAnIdForThisRunWithAnError) {
    TempDir dir;
    vexla::LogCapture log;
    const std::string id = LoadOrCreateDeviceId(dir / "missing/folder");
    EXPECT_TRUE(IsWellFormedDeviceId(id));
    EXPECT_TRUE(log.Contains("Could not save the device id"));
    EXPECT_TRUE(IsWellFormedDeviceId(LoadOrCreateDeviceId("")));
}

// A folder or a FIFO where the id file belongs: no exception, no wait, a new id and a warning.
TEST(DeviceId, ASpecialFileInItsPlaceGivesANewIdWithAWarning) {
    for (const bool fifo : {false, true}) {
        TempDir dir;
        const fs::path file = dir / "device-id";
        if (fifo)
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        else
            fs::create_directory(file);
        // Must exist before the call below, which logs from another thread.
        vexla::LogCapture log;
        // Opening a FIFO for reading blocks until someone writes to it. On its own thread, such a
        // wait shows up as a timeout instead of stopping the test here.
        auto id = std::async(std::launch::async, [&] { return LoadOrCreateDeviceId(dir.path); });
        ASSERT_EQ(id.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "waits on a FIFO";
        // get() would also rethrow an exception from the thread, so this line checks that none was
        // thrown.
        EXPECT_TRUE(IsWellFormedDeviceId(id.get()));
        EXPECT_TRUE(log.Contains(fifo ? "is not a regular file" : "is a directory")) << fifo;
    }
}

// Sets TZ for one test and puts the old value back.
class TimeZone {
public:
    // tzset makes the C library read TZ again; without it, local time conversions may go on using
    // the zone read before.
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // The zone is read again after the old value is back, so later tests do not run in this one.
    ~TimeZone() {
        if (previous)
            ::setenv("TZ", previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set. That differs from an empty TZ, which means UTC instead of the
    // system's zone.
    std::optional<std::string> previous;
};

TEST(UtcOffset, FollowsTheLocalTimeZone) {
    // None of the zones below has a summer time rule, so the expected offsets do not depend on the
    // date.
    const std::time_t moment = 1'800'000'000;  // 2027-01-15
    {
        TimeZone tz("UTC0");
        EXPECT_EQ(UtcOffsetMinutes(moment), 0);
    }
    {
        TimeZone tz("IST-5:30");  // POSIX signs: 5 h 30 east of UTC
        // East of UTC is positive in the result, the reverse of the sign in TZ: 5 * 60 + 30 = 330.
        EXPECT_EQ(UtcOffsetMinutes(moment), 330);
    }
    {
        TimeZone tz("EST5");
        // Five hours west: -(5 * 60) = -300.
        EXPECT_EQ(UtcOffsetMinutes(moment), -300);
    }
}

// Find counts as a use, not just Insert. The lookup of "a" leaves "b" as the oldest, so inserting
// "c" into the full cache of two drops "b".
TEST(LruCacheTest, DropsTheLeastRecentlyUsed) {
    LruCache<std::string, int> cache(2);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    ASSERT_NE(cache.Find("a"), nullptr);  // a is now the most recent
    cache.Insert("c", 3);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    ASSERT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("c"), 3);
    cache.Insert("c", 30);  // replacing keeps one entry
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(*cache.Find("c"), 30);
}

// The oldest entry of all is 1, but it does not match; of the matches 2 and 4, the older one is
// taken. Its value is handed out and the entry leaves the cache, which makes room for another.
TEST(LruCacheTest, TakesTheOldestMatchingEntry) {
    LruCache<int, std::string> cache(4);
    cache.Insert(1, "one");
    cache.Insert(2, "two");
    cache.Insert(3, "three");
    cache.Insert(4, "four");
    EXPECT_TRUE(cache.Full());
    auto even = cache.TakeOldestWhere([](int k) { return k % 2 == 0; });
    ASSERT_TRUE(even.has_value());
    EXPECT_EQ(*even, "two");
    EXPECT_EQ(cache.Find(2), nullptr);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_FALSE(cache.Full());
    // When nothing matches, nothing is removed.
    EXPECT_FALSE(cache.TakeOldestWhere([](int k) { return k > 10; }).has_value());
    EXPECT_EQ(cache.Size(), 3u);
}

// Room for 100 entries but a total cost of 10, so in this test only the cost can push entries out.
TEST(LruCacheTest, KeepsTotalCostBounded) {
    LruCache<int, int> cache(100, 10);
    cache.Insert(1, 1, 4);
    cache.Insert(2, 2, 4);
    cache.Insert(3, 3, 4);  // 12 > 10: the oldest goes
    EXPECT_EQ(cache.Find(1), nullptr);
    // Entries 2 and 3 remain: 4 + 4 = 8.
    EXPECT_EQ(cache.TotalCost(), 8u);
    // The newest entry is never dropped to meet its own cost. The total goes from 8 to 58, and
    // dropping 2 and 3 leaves 50, still above the limit of 10.
    cache.Insert(4, 4, 50);  // too costly alone: kept, everything else goes
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_NE(cache.Find(4), nullptr);
    EXPECT_EQ(cache.TotalCost(), 50u);
    // Clearing must reset the cost sum along with the entries, or later inserts would be weighed
    // against entries that are gone.
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.TotalCost(), 0u);
}

}  // namespace
