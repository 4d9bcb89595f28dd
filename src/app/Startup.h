#pragma once
// Start-up shared by both executables: options, the log file, the data directory,
// `--dump-prefs`. Needs the SQLite preference store.
#include <iosfwd>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/LogFile.h"

namespace vexla::app {

struct Startup {
    AppOptions options;
    std::string dataDir;  // resolved and existing (except after --dump-prefs)
    LogFile log;
};

// Parses the options, opens the log file, checks the assets folder and makes the data
// directory; runs --help and --dump-prefs. Returns the exit code when the program should
// stop now (messages already printed), nothing when it should go on.
std::optional<int> StartUp(Program program, int argc, const char* const* argv, Startup& startup);

// The preference database inside a data directory.
std::string PreferenceDatabasePath(const std::string& dataDir);

// Prints every stored key and value (see PrefsDump.h). A data directory without a
// database prints nothing and creates nothing. Returns the exit code.
int DumpPrefs(const std::string& dataDir, std::ostream& out, std::ostream& err);

// Prints a fatal message to stderr, and to the log file when one is open.
void ReportFatal(const Startup& startup, const std::string& message);

}  // namespace vexla::app
