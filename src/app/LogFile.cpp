#include "app/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"
#include "platform/SafeFiles.h"

namespace vexla::app {

LogFile::~LogFile() { Close(); }

namespace {
// The file named by --log: through links (/dev/stderr is one), and anything lines can be
// written to, but opened without waiting: a FIFO that no program reads is refused at once
// rather than hanging the start.
int OpenNamedLog(const std::string& path, std::string* why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        *why = error == ENXIO ? "it is a FIFO that no program reads" : std::strerror(error);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        *why = S_ISDIR(st.st_mode) ? "it is a directory" : std::strerror(errno);
        ::close(fd);
        return -1;
    }
    // Lines are written whole from here on, as to a terminal.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}
}  // namespace

bool LogFile::Open(const std::string& path, std::string* error, Kind kind) {
    Close();
    std::string why;
    const int fd = kind == Kind::DataFolderFile ? OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, &why)
                                                : OpenNamedLog(path, &why);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    if (!f) {
        if (fd >= 0) {
            why = std::strerror(errno);
            ::close(fd);
        }
        if (error) *error = "cannot open log file " + path + ": " + why;
        return false;
    }
    file = f;
    previous = SetLogSink([f](LogLevel level, std::string_view line) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        // Written by length: a NUL inside a line does not end it.
        std::fputs(prefix, f);
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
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
