#pragma once
// One copy of the game per data folder. Two copies on one folder would each keep their own
// counters in memory and write them over the other's, so the game takes an exclusive lock
// on a file in the folder at start and holds it until it exits.
//
// The lock is an flock(2) lock, which the system drops when its process ends in any way: a
// lock left by a killed or crashed copy never blocks a start. The file itself stays and
// holds the process id of the last holder, for the message a second copy shows.
#include <string>

namespace vexla {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "vexla.lock";

    enum class Outcome {
        Taken,    // this process holds the folder now
        Busy,     // another running copy holds it
        Failed,   // the lock file cannot be used (the message says why)
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock on dir, which must exist. On Busy and Failed, *message says what is
    // wrong in words a parent can act on.
    Outcome Take(const std::string& dir, std::string* message);
    void Release();
    bool Held() const { return fd >= 0; }

    // Removes temporary files that an earlier copy left when it was killed half-way through
    // writing (only while the lock is held: then no other copy is writing them). Returns
    // how many were removed.
    int RemoveStaleTemporaries() const;

private:
    std::string dir;
    int fd = -1;
};

}  // namespace vexla
