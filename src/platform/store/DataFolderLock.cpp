/*
 * Opens the lock file inside the data folder, tries to lock it without waiting, and keeps the open
 * descriptor as the proof of ownership. Take stores that descriptor and the folder only on
 * success, and both RemoveStaleTemporaries and Release test the descriptor before doing anything.
 * Cleanup therefore has to come after a successful Take and before Release.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "platform/SafeFiles.h"

namespace fs = std::filesystem;

namespace vexla {

namespace {
// Temporary files the game writes and renames into place (the device id's).
constexpr const char* kTemporaryPrefixes[] = {"device-id.tmp-"};

// The process id the holder wrote, or 0 when the file says nothing usable.
long HolderPid(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    // Parsing stops at the newline, so "4312\n" gives 4312, while text without leading digits
    // gives 0.
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 ? pid : 0;
}
}  // namespace

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Outcome DataFolderLock::Take(const std::string& folder, std::string* message) {
    // An flock belongs to the open file, not the process: if this object still held the folder,
    // the new handle below would conflict with it and report Busy.
    Release();
    const std::string file = (fs::path(folder) / kFileName).string();
    std::string reason;
    const int handle = OpenRegularFile(file, O_RDWR | O_CREAT, &reason);
    if (handle < 0) {
        if (message) *message = "cannot lock the data folder: " + file + " " + reason;
        return Outcome::Failed;
    }
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because the read and close that follow may overwrite errno.
        const int error = errno;
        const long pid = HolderPid(handle);
        ::close(handle);
        if (error == EWOULDBLOCK) {
            if (message)
                *message = "the game is already running with the data folder " + folder +
                           (pid ? " (process " + std::to_string(pid) + ")" : std::string()) +
                           "; close it first, or give another --data-dir";
            return Outcome::Busy;
        }
        if (message) *message = "cannot lock the data folder " + folder + ": " + std::strerror(error);
        return Outcome::Failed;
    }
    // Ours now: whatever an earlier holder wrote is replaced by this process's id.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // A failed write only costs the id shown to a second copy; the lock holds regardless.
    if (::ftruncate(handle, 0) != 0 || ::pwrite(handle, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        LogWarning("Could not write the process id into " + file + ": " + std::strerror(errno));
    fd = handle;
    dir = folder;
    return Outcome::Taken;
}

void DataFolderLock::Release() {
    // Makes repeated calls harmless, including the destructor's after an explicit Release.
    if (fd < 0) return;
    ::close(fd);  // drops the lock
    fd = -1;
}

int DataFolderLock::RemoveStaleTemporaries() const {
    if (fd < 0) return 0;
    int removed = 0;
    std::error_code ec;
    // An unreadable folder or a failed step ends the loop, and the count so far is returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        bool temporary = false;
        // Matches only at the start of the name: "device-id.tmp-7" qualifies,
        // "old-device-id.tmp-7" does not.
        for (const char* prefix : kTemporaryPrefixes) temporary = temporary || name.rfind(prefix, 0) == 0;
        std::error_code typeError;
        if (!temporary || !it->is_regular_file(typeError)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            Log("Removed " + it->path().string() + ", left by a copy of the game that was stopped while writing it");
            ++removed;
        }
    }
    return removed;
}

}  // namespace vexla
