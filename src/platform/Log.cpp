/*
 * Sends each log line, whatever its level, through Emit to one process-wide sink, or to stderr
 * while that sink is empty. A LogCapture swaps itself in as the sink and puts the former one back
 * when destroyed, so nested captures must end in reverse order.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace vexla {
namespace {
// A function-local static is built on first use, so logging also works during other files' static
// initialisation.
LogSink& Sink() {
    static LogSink sink;
    return sink;
}

LogLevel& StderrLevel() {
    static LogLevel least = LogLevel::Info;
    return least;
}

void Emit(LogLevel level, std::string_view line) {
    if (auto& sink = Sink()) {
        sink(level, line);
        return;
    }
    // Relies on the enum's order: with least at Warning, Info is dropped while Warning and Error
    // pass.
    if (level < StderrLevel()) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // Written by length: a NUL inside a line does not end it.
    std::fputs(prefix, stderr);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}
}  // namespace

void Log(std::string_view line) { Emit(LogLevel::Info, line); }
void LogWarning(std::string_view line) { Emit(LogLevel::Warning, line); }
void LogError(std::string_view line) { Emit(LogLevel::Error, line); }

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

void SetStderrLogLevel(LogLevel least) { StderrLevel() = least; }

LogCapture::LogCapture(bool forward) {
    previous = SetLogSink(nullptr);
    LogSink prev = previous;
    SetLogSink([this, forward, prev](LogLevel level, std::string_view line) {
        lines.emplace_back(line);
        if (forward && prev) prev(level, line);
    });
}

LogCapture::~LogCapture() { SetLogSink(previous); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

size_t LogCapture::Count(std::string_view text) const {
    size_t n = 0;
    // Counts lines, not occurrences: "a a" adds one for "a".
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace vexla
