#include "platform/analytics/JsonlAnalyticsService.h"

#include <fcntl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/Log.h"
#include "platform/SafeFiles.h"

namespace vexla {
namespace fs = std::filesystem;

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when the byte there does not
// begin one (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short).
size_t Utf8SequenceLength(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) len = 2;
    else if (b0 == 0xE0) len = 3, lo = 0xA0;
    else if (b0 == 0xED) len = 3, hi = 0x9F;
    else if (b0 >= 0xE1 && b0 <= 0xEF) len = 3;
    else if (b0 == 0xF0) len = 4, lo = 0x90;
    else if (b0 >= 0xF1 && b0 <= 0xF3) len = 4;
    else if (b0 == 0xF4) len = 4, hi = 0x8F;
    else return 0;
    if (i + len > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < len; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return len;
}

std::string JsonNumber(double v) {
    if (std::isnan(v)) return "\"NaN\"";
    if (std::isinf(v)) return v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string ParameterJson(const AnalyticsParameter& p) {
    std::string out = "{\"name\":" + JsonlAnalyticsService::JsonString(p.name) + ",\"kind\":";
    if (const auto* text = p.Text()) out += "\"text\",\"value\":" + JsonlAnalyticsService::JsonString(*text);
    else if (const auto* integer = p.Integer()) out += "\"integer\",\"value\":" + std::to_string(*integer);
    else out += "\"float\",\"value\":" + JsonNumber(*p.Float());
    out += '}';
    return out;
}

}  // namespace

std::string JsonlAnalyticsService::JsonString(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t len = Utf8SequenceLength(text, i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
            ++i;
            continue;
        }
        if (len > 1) {
            out.append(text, i, len);
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
        i += len;
    }
    out += '"';
    return out;
}

std::string JsonlAnalyticsService::UtcTimeText(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto ms = floor<milliseconds>(t);
    const auto day = floor<days>(ms);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> hms{ms - day};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
    return buffer;
}

namespace {
// Makes the outbox's folder if needed and checks that the outbox opens for appending.
AnalyticsDependencyStatus CheckOutbox(const std::string& path) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string reason;
    if (const int fd = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, &reason); fd >= 0) {
        if (::close(fd) == 0) return AnalyticsDependencyStatus::Available;
    }
    return AnalyticsDependencyStatus::UnavailableWrite;
}
}  // namespace

#ifdef __EMSCRIPTEN__
struct JsonlAnalyticsService::PendingCheck {
    JsonlAnalyticsService* owner;  // not touched once cancelled (the owner may be gone)
    std::string path;
    ReadyCallback done;
    bool cancelled = false;
};
#endif

JsonlAnalyticsService::JsonlAnalyticsService(std::string path, std::uintmax_t maxBytes)
    : now([] { return std::chrono::system_clock::now(); }), outboxPath(std::move(path)), maxFileBytes(maxBytes) {}

JsonlAnalyticsService::~JsonlAnalyticsService() {
#ifdef __EMSCRIPTEN__
    // A check still waiting for its turn runs now, as the worker would have been waited for.
    if (pending && !pending->cancelled) {
        pending->cancelled = true;
        if (pending->done) pending->done(CheckOutbox(pending->path));
    }
#else
    if (worker.joinable()) worker.join();
#endif
}

#ifdef __EMSCRIPTEN__
// The browser build has no threads: the check runs on the page's next turn instead, so
// that `done` still comes after this call has returned, as it does from the worker.
void JsonlAnalyticsService::RunPendingCheck(void* arg) {
    std::unique_ptr<PendingCheck> check(static_cast<PendingCheck*>(arg));
    if (check->cancelled) return;
    check->owner->pending = nullptr;
    if (check->done) check->done(CheckOutbox(check->path));
}

void JsonlAnalyticsService::CheckAndFixDependenciesAsync(ReadyCallback done) {
    if (pending) pending->cancelled = true;
    pending = new PendingCheck{this, outboxPath, std::move(done)};
    emscripten_async_call(RunPendingCheck, pending, 0);
}
#else
void JsonlAnalyticsService::CheckAndFixDependenciesAsync(ReadyCallback done) {
    if (worker.joinable()) worker.join();
    // The worker gets its own copy of the path: it shares nothing with the main thread.
    worker = std::thread([path = outboxPath, done = std::move(done)] {
        const AnalyticsDependencyStatus status = CheckOutbox(path);
        if (done) done(status);
    });
}
#endif

void JsonlAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::string line = "{\"time\":" + JsonString(UtcTimeText(now())) + ",\"event\":" + JsonString(name) +
                       ",\"parameters\":[";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) line += ',';
        line += ParameterJson(parameters[i]);
    }
    line += "]}\n";
    Append(line);
}

void JsonlAnalyticsService::LogEvent(const std::string& name) { LogEvent(name, {}); }

void JsonlAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Append("{\"time\":" + JsonString(UtcTimeText(now())) + ",\"user_property\":" + JsonString(name) +
           ",\"value\":" + JsonString(value) + "}\n");
}

void JsonlAnalyticsService::Append(const std::string& line) {
    if (line.size() > maxFileBytes) {
        LogWarning("Analytics line of " + std::to_string(line.size()) + " bytes exceeds the outbox cap of " +
                   std::to_string(maxFileBytes) + " bytes; dropped");
        return;
    }
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(outboxPath, ec);
    if (!ec && size + line.size() > maxFileBytes) {
        fs::rename(outboxPath, RotatedPath(), ec);
        if (ec) {
            // Cannot rotate: stop writing rather than grow past the cap.
            if (!warnedWriteFailure)
                LogWarning("Analytics outbox " + outboxPath + " is full and cannot be rotated (" + ec.message() +
                           "); events dropped");
            warnedWriteFailure = true;
            return;
        }
    }
    std::string reason;
    int openError = 0;
    const int flags = O_WRONLY | O_APPEND | O_CREAT;
    int fd = OpenRegularFile(outboxPath, flags, &reason, 0644, &openError);
    if (fd < 0 && openError == ENOENT) {
        // The folder is gone (or the readiness check has not made it yet): make it once more.
        const fs::path parent = fs::path(outboxPath).parent_path();
        if (!parent.empty() && fs::create_directories(parent, ec)) fd = OpenRegularFile(outboxPath, flags, &reason);
    }
    // One write of the whole line, taken back if it does not fit: a full disk drops whole
    // events and never leaves half a line for the next one to be glued to.
    bool ok = fd >= 0 && AppendWhole(fd, line, &reason);
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        if (!warnedWriteFailure)
            LogWarning("Analytics outbox " + outboxPath + " cannot be written (" + reason + "); events dropped");
        warnedWriteFailure = true;
        return;
    }
    warnedWriteFailure = false;
}

std::shared_ptr<IAnalyticsService> MakeDefaultAnalyticsService(const std::string& dataDir, bool enabled) {
    if (!enabled) return nullptr;
    return std::make_shared<JsonlAnalyticsService>((fs::path(dataDir) / JsonlAnalyticsService::kOutboxFileName).string());
}

}  // namespace vexla
