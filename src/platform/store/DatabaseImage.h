#pragma once
// A whole SQLite database as the bytes of one file, its write-ahead log folded in: what a
// reader sees of the last commit. The browser build keeps such a copy of the preference
// database where the page can write it at once (see page.js), beside the slower IndexedDB
// write of the data folder.
#include <optional>
#include <string>
#include <vector>

namespace vexla {

// Reads the database at `path` through a read-only connection of its own, so the game's
// connection and its files are left as they are. Nothing, with the reason in *error (when
// given), if the file is missing or not a database.
std::optional<std::vector<unsigned char>> DatabaseImage(const std::string& path, std::string* error);

}  // namespace vexla
