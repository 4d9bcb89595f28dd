#pragma once
// Where an installed copy of the game finds its assets: beside its own executable, as
// `cmake --install` and the Debian package lay them out (bin/vexla-tables and
// share/vexla-tables/), so the same build works from any install prefix.
#include <optional>
#include <string>

namespace vexla::app {

// The folder of the running executable; empty when it cannot be told.
std::string ExecutableDirectory();

// exeDir/../share/vexla-tables, normalised, when that folder exists.
std::optional<std::string> InstalledAssetsBeside(const std::string& exeDir);

}  // namespace vexla::app
