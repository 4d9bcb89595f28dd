/*
 * Runs the analytics service against real files: most tests point it at an outbox in a temporary
 * folder, log events or user properties, and read the result back line by line. The readiness
 * check reports from another thread, so a helper turns its callback into a blocking call. Warnings
 * are observed through log captures, which are opened after the setup whose lines should not
 * count. The files are read while the service still exists, so a write has to be in the file when
 * the call returns.
 */
#include "platform/analytics/JsonlAnalyticsService.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace vexla::testing {
namespace {

namespace fs = std::filesystem;
using Status = AnalyticsDependencyStatus;
using nlohmann::json;

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    // The process id separates test programs running side by side, and the counter separates the
    // folders within one of them. Process ids are reused, so a folder left by an earlier run is
    // removed first.
    TempDir() {
        static std::atomic<int> counter{0};
        path = fs::temp_directory_path() /
               ("vexla-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Uses the overload that reports through an error code. The throwing one could let an
    // exception escape a destructor, which ends the whole program.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Gives an empty list when the file cannot be opened. A last line without its newline is returned
// like any other, so a line that was cut off cannot be recognised here.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Parsing is told not to throw. A bad line fails the test with its text but is still added, so the
// indexes of the lines after it do not shift.
std::vector<json> ReadJsonLines(const fs::path& file) {
    std::vector<json> out;
    for (const auto& line : ReadLines(file)) {
        json j = json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
        out.push_back(j);
    }
    return out;
}

// Runs the readiness check and waits for its outcome; also says on which thread it came.
struct CheckOutcome {
    Status status;
    std::thread::id thread;
};
// The promise lives on this stack frame and the callback refers to it, so the function must wait
// for the result before returning. The callback has to come exactly once: without it get() blocks
// for good, and a second set_value would throw.
CheckOutcome RunCheck(JsonlAnalyticsService& service) {
    std::promise<CheckOutcome> promise;
    service.CheckAndFixDependenciesAsync(
        [&promise](Status s) { promise.set_value({s, std::this_thread::get_id()}); });
    return promise.get_future().get();
}

TEST(JsonlAnalyticsServiceTest, CheckRunsOnAWorkerThreadAndMakesTheFolder) {
    TempDir dir;
    // Neither of the two folders exists yet, so the check has to make the whole path. The outbox
    // it creates must be empty, which means that testing for write access leaves no data behind.
    JsonlAnalyticsService service((dir.path / "nested" / "deeper" / "analytics.jsonl").string());
    const CheckOutcome outcome = RunCheck(service);
    EXPECT_EQ(outcome.status, Status::Available);
    EXPECT_NE(outcome.thread, std::this_thread::get_id());
    EXPECT_TRUE(fs::exists(dir.path / "nested" / "deeper" / "analytics.jsonl"));
    EXPECT_EQ(fs::file_size(dir.path / "nested" / "deeper" / "analytics.jsonl"), 0u);
}

TEST(JsonlAnalyticsServiceTest, CheckFailsWhenTheOutboxCannotBeWritten) {
    TempDir dir;
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(dir.path / "plainfile") << "x";
    fs::create_directories(dir.path / "adirectory");
    // Under a plain file (no folder can be made there), and where the outbox is a folder.
    for (const fs::path& outbox : {dir.path / "plainfile" / "analytics.jsonl", dir.path / "adirectory"}) {
        JsonlAnalyticsService service(outbox.string());
        EXPECT_EQ(RunCheck(service).status, Status::UnavailableWrite) << outbox;
        // Writing anyway warns once and never throws.
        LogCapture log;
        // Three writes fail in a row, but the capture, opened after the check, may hold only one
        // warning about it.
        service.LogEvent("submit_promo_code", {{"promo_code_used", "schoolCode:A"}});
        service.LogEvent("visit_feedback_url");
        service.SetUserProperty("promo_codes", "x");
        EXPECT_EQ(log.Count("cannot be written"), 1u) << outbox;
    }
}

TEST(JsonlAnalyticsServiceTest, DestroyingTheServiceWaitsForItsCheck) {
    TempDir dir;
    std::atomic<bool> called{false};
    {
        JsonlAnalyticsService service((dir.path / "analytics.jsonl").string());
        // Nothing waits for the callback here. Only the service's destructor, at the end of the
        // block, can make sure that it has run, and the flag is declared outside the block so that
        // it outlives the worker.
        service.CheckAndFixDependenciesAsync([&called](Status) { called = true; });
    }
    EXPECT_TRUE(called);
}

TEST(JsonlAnalyticsServiceTest, EventsAndUserPropertiesAreOneJsonObjectPerLine) {
    TempDir dir;
    const fs::path outbox = dir.path / "analytics.jsonl";
    JsonlAnalyticsService service(outbox.string());
    // Replaces the clock by a fixed instant, so that all four lines carry one known time. The last
    // 125 milliseconds must appear as the fraction ".125".
    service.now = [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1'800'000'000'125)); };

    // One parameter of each kind. The value 1 << 40 does not fit in 32 bits and shows that
    // integers keep their full width; 12.5 has an exact binary form, so it can be compared without
    // a tolerance.
    service.LogEvent("quiz_began", {{"quiz_id", "ABC-DEF-GHI-JKL"}, {"selected_table_count", 3},
                                    {"quiz_duration", 12.5f}, {"big", std::int64_t{1} << 40}});
    service.LogEvent("visit_feedback_url");
    service.LogScreenView("TABLE_SELECT");
    service.SetUserProperty("special_user_type", "TESTER");

    const auto lines = ReadJsonLines(outbox);
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& l : lines) EXPECT_EQ(l.at("time"), "2027-01-15T08:00:00.125Z");

    EXPECT_EQ(lines[0].at("event"), "quiz_began");
    const json& p = lines[0].at("parameters");
    // Parameters are an array of objects with name, kind and value, not an object keyed by name,
    // which keeps them in the order given. An event without parameters has an empty array instead
    // of lacking the field.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], (json{{"name", "quiz_id"}, {"kind", "text"}, {"value", "ABC-DEF-GHI-JKL"}}));
    EXPECT_EQ(p[1], (json{{"name", "selected_table_count"}, {"kind", "integer"}, {"value", 3}}));
    EXPECT_EQ(p[2].at("kind"), "float");
    EXPECT_EQ(p[2].at("value").get<double>(), 12.5);
    EXPECT_EQ(p[3].at("value").get<std::int64_t>(), std::int64_t{1} << 40);

    EXPECT_EQ(lines[1], (json{{"time", "2027-01-15T08:00:00.125Z"}, {"event", "visit_feedback_url"},
                              {"parameters", json::array()}}));
    // A screen view has no format of its own: it is written as an event named "screen_view" with
    // the screen as its only parameter.
    EXPECT_EQ(lines[2].at("event"), "screen_view");
    EXPECT_EQ(lines[2].at("parameters"),
              (json::array({{{"name", "screen_name"}, {"kind", "text"}, {"value", "TABLE_SELECT"}}})));
    EXPECT_EQ(lines[3], (json{{"time", "2027-01-15T08:00:00.125Z"}, {"user_property", "special_user_type"},
                              {"value", "TESTER"}}));
}

TEST(JsonlAnalyticsServiceTest, NonFiniteFloatsAreWrittenAsStrings) {
    TempDir dir;
    const fs::path outbox = dir.path / "analytics.jsonl";
    JsonlAnalyticsService service(outbox.string());
    // JSON has no numbers for NaN and the infinities, so these become strings, while their kind
    // stays "float" so that a reader can still tell what they were.
    service.LogEvent("quiz_ended", {{"nan", std::nanf("")}, {"inf", INFINITY}, {"minus_inf", -INFINITY},
                                    {"tenth", 0.1f}, {"third", 1.0f / 3.0f}, {"zero", 0.0}});
    const auto lines = ReadJsonLines(outbox);
    ASSERT_EQ(lines.size(), 1u);
    const json& p = lines[0].at("parameters");
    EXPECT_EQ(p[0].at("value"), "NaN");
    EXPECT_EQ(p[1].at("value"), "Infinity");
    EXPECT_EQ(p[2].at("value"), "-Infinity");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i].at("kind"), "float");
    EXPECT_EQ(p[3].at("value").get<double>(), 0.1);  // the float's decimal, not 0.10000000149…
    // One third has no short decimal form. The written digits must be enough that reading them as
    // a double and narrowing to float gives the same float again.
    EXPECT_EQ(static_cast<float>(p[4].at("value").get<double>()), 1.0f / 3.0f);
    EXPECT_EQ(p[5].at("value").get<double>(), 0.0);
    EXPECT_NE(ReadLines(outbox)[0].find("\"value\":\"NaN\""), std::string::npos);
}

TEST(JsonlAnalyticsServiceTest, AwkwardTextStaysValidJson) {
    struct Case {
        std::string in;
        std::string out;  // as read back
    };
    // Valid text comes back unchanged, while each byte of a malformed sequence becomes its own
    // replacement character, EF BF BD: the two bytes of the cut sequence give two, the three of
    // the surrogate give three. The text with a zero byte is built with an explicit length of 8,
    // since a plain C string would end at that byte.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"quote \" and back\\slash", "quote \" and back\\slash"},
        {"line\nbreak\ttab\rret", "line\nbreak\ttab\rret"},
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
        {"\x01\x1f\x7f", "\x01\x1f\x7f"},
        {"7 \xC3\x97 8 = ?", "7 \xC3\x97 8 = ?"},                 // ×
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                 // an emoji
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},               // not UTF-8
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},         // sequence cut short
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"</script>", "</script>"},
    };
    TempDir dir;
    const fs::path outbox = dir.path / "analytics.jsonl";
    JsonlAnalyticsService service(outbox.string());
    for (const auto& c : cases) service.LogEvent(c.in, {{c.in, c.in}});
    for (const auto& c : cases) service.SetUserProperty(c.in, c.in);
    const auto lines = ReadJsonLines(outbox);
    ASSERT_EQ(lines.size(), 2 * cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(lines[i].at("event"), cases[i].out) << i;
        EXPECT_EQ(lines[i].at("parameters")[0].at("name"), cases[i].out) << i;
        EXPECT_EQ(lines[i].at("parameters")[0].at("value"), cases[i].out) << i;
        EXPECT_EQ(lines[cases.size() + i].at("user_property"), cases[i].out) << i;
        EXPECT_EQ(lines[cases.size() + i].at("value"), cases[i].out) << i;
    }
}

TEST(JsonlAnalyticsServiceTest, OutboxIsRotatedBeforeItPassesTheCap) {
    TempDir dir;
    const fs::path outbox = dir.path / "analytics.jsonl";
    constexpr std::uintmax_t kCap = 1000;
    JsonlAnalyticsService service(outbox.string(), kCap);
    // The event name and the time alone take about 40 bytes a line, so 200 events come to more
    // than 8000 bytes and pass the cap of 1000 several times.
    for (int i = 0; i < 200; ++i) service.LogEvent("question_answered", {{"n", i}, {"answer_given", "56"}});

    ASSERT_TRUE(fs::exists(service.RotatedPath()));
    EXPECT_LE(fs::file_size(outbox), kCap);
    EXPECT_LE(fs::file_size(service.RotatedPath()), kCap);
    EXPECT_EQ(service.RotatedPath(), outbox.string() + ".1");
    // Only the outbox and one rotated file, however much was written.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);

    // The newest events are in the outbox, the ones just before them in the rotated file,
    // every line whole.
    const auto current = ReadJsonLines(outbox);
    const auto previous = ReadJsonLines(service.RotatedPath());
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    // The last event written, number 199, ends the outbox, and the last number in the rotated file
    // is one below the first in the outbox. No event is lost or doubled at the moment of rotation.
    EXPECT_EQ(current.back().at("parameters")[0].at("value"), 199);
    EXPECT_EQ(previous.back().at("parameters")[0].at("value").get<int>() + 1,
              current.front().at("parameters")[0].at("value").get<int>());
}

TEST(JsonlAnalyticsServiceTest, ALineLargerThanTheCapIsDroppedWithAWarning) {
    TempDir dir;
    const fs::path outbox = dir.path / "analytics.jsonl";
    JsonlAnalyticsService service(outbox.string(), 200);
    service.LogEvent("small");
    LogCapture log;
    // The text alone is longer than the cap of 200, so the line would not fit even into an empty
    // outbox. Rotating would only push the small event aside, which is why no rotated file may
    // appear.
    service.LogEvent("big", {{"text", std::string(500, 'x')}});
    EXPECT_TRUE(log.Contains("exceeds the outbox cap"));
    const auto lines = ReadJsonLines(outbox);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("event"), "small");
    EXPECT_FALSE(fs::exists(service.RotatedPath()));
}

// A disk that fills up in the middle of a line: a file-size limit makes the write stop
// short, as a full disk does. Run in a child so the limit binds nothing else.
TEST(JsonlAnalyticsServiceTest, AFullDiskDropsWholeEventsAndSaysWhy) {
    TempDir dir;
    const fs::path outbox = dir.path / "analytics.jsonl";
    // The child gets its own copy of the process, so the size limit and the replaced log sink end
    // with it. The two sides share only the outbox on disk and the exit status.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action of this signal would kill the child, and the parent would then see no
        // normal exit.
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        const rlimit limit{1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        std::string warnings;
        SetLogSink([&](LogLevel, std::string_view line) { warnings += std::string(line) + "\n"; });
        JsonlAnalyticsService service(outbox.string());
        // At more than 40 bytes a line, 40 events go well past the limit of 1000 bytes, so some
        // write is certain to be cut short.
        for (int i = 0; i < 40; ++i) service.LogEvent("question_answered", {{"question_index", i}});
        // The warning must carry the system's own text for the error. Codes 10 and 11 tell the
        // parent which step failed. The child leaves through _exit because a normal return would
        // run the destructor of TempDir and delete the folder that the parent still has to read.
        if (warnings.find(std::strerror(EFBIG)) == std::string::npos) _exit(11);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 10) << "setrlimit failed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the warning does not give the real reason";

    // Read as raw bytes, since reading by lines would hide whether the final newline is there. The
    // service has to take back the piece of a line that did fit.
    std::ifstream in(outbox, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(content.back(), '\n') << "the outbox ends in half a line";
    const auto lines = ReadJsonLines(outbox);
    ASSERT_GT(lines.size(), 3u);
    // Each line must hold its own index, so the events that survive are an unbroken run from 0,
    // with no gap before the point where the disk was full.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].at("parameters")[0].at("value"), i);
}

// A FIFO or a folder where the outbox belongs is never opened: nothing waits for a reader.
TEST(JsonlAnalyticsServiceTest, ASpecialFileInPlaceOfTheOutboxIsRefusedWithoutWaiting) {
    TempDir dir;
    const fs::path outbox = dir.path / "analytics.jsonl";
    ASSERT_EQ(mkfifo(outbox.c_str(), 0644), 0);
    // Opening a FIFO for writing normally blocks until a reader appears. The work runs on a thread
    // of its own so that the ten-second limit below can report such a wait.
    auto done = std::async(std::launch::async, [&] {
        JsonlAnalyticsService service(outbox.string());
        const Status status = RunCheck(service).status;
        // Opened after the check, so the warning that counts is the one given by LogEvent itself.
        LogCapture log;
        service.LogEvent("visit_feedback_url");
        return std::make_pair(status, log.Contains("is not a regular file"));
    });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "hangs on a FIFO";
    const auto [status, warned] = done.get();
    EXPECT_EQ(status, Status::UnavailableWrite);
    EXPECT_TRUE(warned);
}

TEST(JsonlAnalyticsServiceTest, UtcTimeText) {
    using namespace std::chrono;
    struct Case {
        long long ms;
        const char* text;
    };
    // Covers the epoch, the last millisecond of a leap day and a time before 1970. For -1500 ms
    // the seconds must be rounded down to -2 with 500 ms added, giving 58.500; rounding towards
    // zero would leave a negative fraction.
    for (const Case& c : {Case{0, "1970-01-01T00:00:00.000Z"}, Case{951868799999, "2000-02-29T23:59:59.999Z"},
                          Case{-1500, "1969-12-31T23:59:58.500Z"}, Case{1'800'000'000'000, "2027-01-15T08:00:00.000Z"}})
        EXPECT_EQ(JsonlAnalyticsService::UtcTimeText(system_clock::time_point(milliseconds(c.ms))), c.text);
}

TEST(JsonlAnalyticsServiceTest, DefaultServiceIsTheOutboxInTheDataFolderOrNone) {
    TempDir dir;
    // With false there is no service at all, so a caller must be ready for null.
    EXPECT_EQ(MakeDefaultAnalyticsService(dir.path.string(), false), nullptr);
    auto service = MakeDefaultAnalyticsService(dir.path.string(), true);
    // The factory returns the service through its general type, so the cast both proves which kind
    // was made and gives access to the path and the cap. The object still belongs to the pointer
    // named service.
    auto* jsonl = dynamic_cast<JsonlAnalyticsService*>(service.get());
    ASSERT_NE(jsonl, nullptr);
    EXPECT_EQ(fs::path(jsonl->OutboxPath()), dir.path / "analytics.jsonl");
    EXPECT_EQ(jsonl->MaxFileBytes(), JsonlAnalyticsService::kDefaultMaxFileBytes);
}

}  // namespace
}  // namespace vexla::testing
