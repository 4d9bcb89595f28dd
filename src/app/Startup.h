#pragma once
// Start-up shared by both executables: options, the log file, the data directory,
// `--dump-prefs`. Needs the SQLite preference store.
#include <iosfwd>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/LogFile.h"
#include "platform/store/DataFolderLock.h"

namespace vexla::app {

struct Startup {
    AppOptions options;
    Program program = Program::Game;
    std::string dataDir;  // resolved, and existing once the folder is taken
    LogFile log;
    DataFolderLock lock;  // held while the program runs: declare the game after this
};

// Parses the options and opens the log file; runs --help and --dump-prefs. Returns the exit
// code when the program should stop now (messages already printed), nothing when it should go on.
std::optional<int> ReadCommandLine(Program program, int argc, const char* const* argv, Startup& startup);
// Checks the assets folder, makes the data directory and locks it against a second copy of
// the game, then clears temporaries an interrupted copy left there. Returns the exit code
// when the program should stop now (1: the folder cannot be used or another copy runs).
std::optional<int> TakeDataFolder(Startup& startup);
// Both of the above.
std::optional<int> StartUp(Program program, int argc, const char* const* argv, Startup& startup);

// What is wrong with the assets folder's keypad file (missing, unreadable, or without a
// layout or key the quiz and the lesson need), naming the file; nothing when it can be used.
std::optional<std::string> KeypadFileProblem(const std::string& assetsDir);

// The preference database inside a data directory.
std::string PreferenceDatabasePath(const std::string& dataDir);

// Prints every stored key and value (see PrefsDump.h). A data directory without a
// database prints nothing and creates nothing. Returns the exit code.
int DumpPrefs(const std::string& dataDir, std::ostream& out, std::ostream& err);

// Hands the options that change the game's scene values to the built scene (the feedback
// address).
void ApplySceneOptions(const AppOptions& options);

// Prints a fatal message to stderr, and to the log file when one is open.
void ReportFatal(const Startup& startup, const std::string& message);

}  // namespace vexla::app
