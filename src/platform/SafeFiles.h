#pragma once
// Opening files of the data folder without trusting what is there: only regular files are
// used, and opening never blocks (a FIFO or device in place of a file would otherwise hang
// the game at start or at exit). Symbolic links are followed, as elsewhere.
#include <cstddef>
#include <optional>
#include <string>

namespace vexla {

// Opens path with the given open(2) flags (O_NONBLOCK and O_CLOEXEC are added) and
// returns the descriptor if it names a regular file; else -1 with the reason in *reason
// ("is a directory", "is not a regular file", or the system's error text) and the errno
// of a failed open in *openError (0 when the file opened but is not a regular file).
int OpenRegularFile(const std::string& path, int flags, std::string* reason, int mode = 0644,
                    int* openError = nullptr);

// The whole content of a regular file of at most maxBytes; nothing, with the reason, if it
// cannot be read, is not a regular file or is larger. A missing file also sets *missing
// when given.
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string* reason,
                                           bool* missing = nullptr);

// Appends bytes to an open file in one piece: if not all of them can be written, the file
// is cut back to its size before, so that it never keeps part of them. False with the
// system's reason (for example "No space left on device").
bool AppendWhole(int fd, const std::string& bytes, std::string* reason);

}  // namespace vexla
