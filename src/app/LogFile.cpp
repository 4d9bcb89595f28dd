/*
 * Redirects diagnostic lines to a file by swapping the log sink, and keeps the displaced sink so
 * that Close can put it back.
 */
#include "app/LogFile.h"

#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace vexla::app {

LogFile::~LogFile() { Close(); }

bool LogFile::Open(const std::string& path, std::string* error) {
    // Closing first keeps a second Open from saving this object's own sink as previous.
    Close();
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        if (error) *error = "cannot open log file " + path + ": " + std::strerror(errno);
        return false;
    }
    file = f;
    previous = SetLogSink([f](LogLevel level, std::string_view line) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(f, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        std::fflush(f);
    });
    return true;
}

void LogFile::Close() {
    if (!file) return;
    // The sink writes through the FILE pointer, so it must be uninstalled before fclose.
    SetLogSink(std::move(previous));
    previous = nullptr;
    std::fclose(file);
    file = nullptr;
}

}  // namespace vexla::app
