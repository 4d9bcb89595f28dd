#pragma once
// The default analytics sink: appends one JSON object per line to an outbox file
// (analytics.jsonl in the data directory). Nothing is sent anywhere.
//
//   {"time":"2026-03-01T09:30:00.125Z","event":"quiz_began","parameters":[
//       {"name":"quiz_id","kind":"text","value":"ABC-DEF-GHI-JKL"}, ...]}
//   {"time":"...","user_property":"special_user_type","value":"TESTER"}
//
// Kinds are "text", "integer" and "float". JSON has no non-finite numbers, so such floats
// are written as the strings "NaN", "Infinity" and "-Infinity". Text that is not valid
// UTF-8 is written with U+FFFD in place of each bad byte.
//
// Size cap: before a line would take the outbox past maxFileBytes, the outbox is renamed
// to analytics.jsonl.1 (replacing an older one) and a new outbox is begun, so the two
// files together never hold much more than twice the cap. A single line larger than the
// cap is dropped with a warning.
//
// Each line is written whole or not at all (a full disk drops the event and the outbox
// keeps whole lines only), and only to a regular file: a FIFO or folder in its place is
// refused at once, never waited on.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AnalyticsService.h"

namespace vexla {

class JsonlAnalyticsService : public IAnalyticsService {
public:
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 4u * 1024u * 1024u;
    static constexpr const char* kOutboxFileName = "analytics.jsonl";

    explicit JsonlAnalyticsService(std::string outboxPath, std::uintmax_t maxFileBytes = kDefaultMaxFileBytes);
    // Waits for a readiness check still running.
    ~JsonlAnalyticsService() override;
    JsonlAnalyticsService(const JsonlAnalyticsService&) = delete;
    JsonlAnalyticsService& operator=(const JsonlAnalyticsService&) = delete;

    // On a worker thread (in the browser build, on the page's next turn): makes the outbox's folder if needed and checks that the outbox
    // can be opened for appending; reports Available or UnavailableWrite. The worker
    // touches nothing but the file system and `done`.
    void CheckAndFixDependenciesAsync(ReadyCallback done) override;

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void LogEvent(const std::string& name) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    const std::string& OutboxPath() const { return outboxPath; }
    std::string RotatedPath() const { return outboxPath + ".1"; }
    std::uintmax_t MaxFileBytes() const { return maxFileBytes; }

    // The time written with each line; the system clock unless a test sets it.
    std::function<std::chrono::system_clock::time_point()> now;

    // The JSON form of a text value, with quotes (bad UTF-8 replaced, controls escaped).
    static std::string JsonString(const std::string& text);
    // "2026-03-01T09:30:00.125Z".
    static std::string UtcTimeText(std::chrono::system_clock::time_point t);

private:
    void Append(const std::string& line);

    const std::string outboxPath;
    const std::uintmax_t maxFileBytes;
#ifdef __EMSCRIPTEN__
    struct PendingCheck;
    static void RunPendingCheck(void* arg);
    PendingCheck* pending = nullptr;  // owned by the page's queued call, which frees it
#else
    std::thread worker;
#endif
    bool warnedWriteFailure = false;
};

// The sink the game installs at start: the JSONL outbox in the data directory, or none
// (analytics off) when disabled.
std::shared_ptr<IAnalyticsService> MakeDefaultAnalyticsService(const std::string& dataDir, bool enabled);

}  // namespace vexla
