#pragma once
// `--log-in-data-dir`, the way the desktop menu starts the game: the log goes to
// vexla-tables.log in the data folder, since nobody reads a terminal there. A log past
// kMaxDataFolderLogBytes is renamed vexla-tables.log.1 (replacing an older one) at start, so
// the two files never hold much more than twice that.
#include <cstdint>
#include <string>

#include "app/LogFile.h"

namespace vexla::app {

inline constexpr std::uintmax_t kMaxDataFolderLogBytes = 1u << 20;

std::string DataFolderLogPath(const std::string& dataDir);

// Rotates an oversized log, then opens the log for appending: a regular file, never through
// a link (nor a FIFO, which would hang the start). False, with the reason in *error, when it
// cannot be opened.
bool OpenDataFolderLog(const std::string& dataDir, LogFile& log, std::string* error);

}  // namespace vexla::app
