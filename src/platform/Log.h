#pragma once
// The one diagnostic logger. Lines go to a sink (stderr by default); tests and the
// headless driver may install their own sink.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vexla {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

// Replaces the sink and returns the previous one. An empty sink restores stderr.
LogSink SetLogSink(LogSink sink);

// The least level written to stderr when no sink is installed (Info, every line, unless
// set): the window program shows only warnings and errors on the terminal. A sink gets
// every line whatever this is.
void SetStderrLogLevel(LogLevel least);

// Collects every line while alive (and still forwards to the previous sink when asked).
class LogCapture {
public:
    explicit LogCapture(bool forward = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
    LogSink previous;
};

}  // namespace vexla
