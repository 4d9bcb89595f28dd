#include "platform/SafeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexla {

std::string NotAPlainFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode)) return "is a symbolic link";
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    return {};
}

int OpenRegularFile(const std::string& path, int flags, std::string* reason, int mode, int* openError, Links links) {
    if (openError) *openError = 0;
    const auto fail = [&](std::string why, int fd) {
        if (fd >= 0) ::close(fd);
        if (reason) *reason = std::move(why);
        return -1;
    };
    const bool follow = links == Links::Follow;
    // Said plainly before trying: opening a FIFO for writing without a reader fails with a
    // confusing "No such device or address", and a link refused with "Too many levels of
    // symbolic links".
    if (struct stat before {}; (follow ? ::stat(path.c_str(), &before) : ::lstat(path.c_str(), &before)) == 0 &&
                               !S_ISREG(before.st_mode))
        return fail(S_ISLNK(before.st_mode)  ? "is a symbolic link"
                    : S_ISDIR(before.st_mode) ? "is a directory"
                                              : "is not a regular file",
                    -1);
    // O_NONBLOCK: opening a FIFO without a writer (or reader) returns at once instead of
    // waiting; it makes no difference to a regular file. O_NOFOLLOW: a link put there
    // since the look above is refused all the same.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW), mode);
    if (fd < 0) {
        const int error = errno;
        if (openError) *openError = error;
        return fail(error == EISDIR  ? "is a directory"
                    : error == ELOOP ? "is a symbolic link"
                                     : std::strerror(error),
                    -1);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno), fd);
    if (S_ISDIR(st.st_mode)) return fail("is a directory", fd);
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file", fd);
    return fd;
}

std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string* reason,
                                           bool* missing, Links links) {
    if (missing) *missing = false;
    std::string why;
    int openError = 0;
    const int fd = OpenRegularFile(path, O_RDONLY, &why, 0, &openError, links);
    if (fd < 0) {
        if (openError == ENOENT && missing) *missing = true;
        if (reason) *reason = why;
        return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (reason) *reason = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (content.size() + static_cast<size_t>(n) > maxBytes) {
            if (reason) *reason = "is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return std::nullopt;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

bool AppendWhole(int fd, const std::string& bytes, std::string* reason) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        if (reason) *reason = std::strerror(errno);
        return false;
    }
    const off_t before = st.st_size;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // Take back the part that did get written, so the file holds whole records only.
            if (done > 0 && ::ftruncate(fd, before) != 0) {
                // Nothing more can be done here; the reason below still tells what happened.
            }
            if (reason) *reason = std::strerror(error);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace vexla
