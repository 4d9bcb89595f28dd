#pragma once
// Opening files of the data folder without trusting what is there: only regular files are
// used, opening never blocks (a FIFO or device in place of a file would otherwise hang the
// game at start or at exit), and a symbolic link in place of the file is refused, so that
// nothing the game writes lands in a file elsewhere. Files the user names (a script) may be
// opened through links.
#include <cstddef>
#include <optional>
#include <string>

namespace vexla {

// Whether the last part of a path may be a symbolic link.
enum class Links { Refuse, Follow };

// Opens path with the given open(2) flags (O_NONBLOCK and O_CLOEXEC are added, and
// O_NOFOLLOW unless links are followed) and returns the descriptor if it names a regular
// file; else -1 with the reason in *reason ("is a directory", "is a symbolic link", "is not
// a regular file", or the system's error text) and the errno of a failed open in *openError
// (0 when the file opened but is not a regular file).
int OpenRegularFile(const std::string& path, int flags, std::string* reason, int mode = 0644,
                    int* openError = nullptr, Links links = Links::Refuse);

// The whole content of a regular file of at most maxBytes; nothing, with the reason, if it
// cannot be read, is not a regular file or is larger. A missing file also sets *missing
// when given.
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string* reason,
                                           bool* missing = nullptr, Links links = Links::Refuse);

// What is in the way of using path as a plain file of the data folder: "is a symbolic
// link", "is a directory" or "is not a regular file"; empty when it is a regular file or
// does not exist. Looks without opening, so a FIFO is not waited on.
std::string NotAPlainFile(const std::string& path);

// Appends bytes to an open file in one piece: if not all of them can be written, the file
// is cut back to its size before, so that it never keeps part of them. False with the
// system's reason (for example "No space left on device").
bool AppendWhole(int fd, const std::string& bytes, std::string* reason);

}  // namespace vexla
