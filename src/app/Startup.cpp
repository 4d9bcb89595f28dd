#include "app/Startup.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/DataFolderLog.h"
#include "app/PrefsDump.h"
#include "menus/GameMenuView.h"
#include "platform/Log.h"
#include "platform/SafeFiles.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "quizview/KeypadManager.h"
#include "scene/templates/ObjectTemplates.h"

namespace vexla::app {

// The game host and DumpPrefs both get the path here, so a dump reads the same file the game uses.
std::string PreferenceDatabasePath(const std::string& dataDir) { return dataDir + "/prefs.sqlite3"; }

int DumpPrefs(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    const std::string path = PreferenceDatabasePath(dataDir);
    std::error_code ec;
    // Looking must not create anything: no database means nothing is stored yet (a link
    // that leads nowhere is still something in the way, reported below).
    const auto status = std::filesystem::symlink_status(path, ec);
    if (std::filesystem::status_known(status)) ec.clear();
    if (!std::filesystem::exists(status)) {
        if (ec) {
            err << "cannot look at " << path << ": " << ec.message() << "\n";
            return 1;
        }
        return 0;
    }
    // Read-only: a damaged file is reported, never moved aside or replaced.
    SqlitePreferenceStore store(path, StoreAccess::Inspect);
    if (!store.WasRead()) {
        err << "cannot read the preference database " << path << ": " << store.Problem() << "\n";
        return 1;
    }
    WritePrefs(store, out);
    out.flush();
    if (store.IsNewerVersion()) {
        err << "the preference database " << path << " was " << store.Problem()
            << "; printed what this version can read\n";
    } else if (!store.Problem().empty()) {
        err << "the preference database " << path << " is damaged (" << store.Problem() << "); printed the "
            << store.Entries().size() << " entries that could be read\n";
        return 1;
    }
    return out ? 0 : 1;
}

std::optional<std::string> KeypadFileProblem(const std::string& assetsDir) {
    const std::string path = (std::filesystem::path(assetsDir) / KeypadManager::kSceneDataPath).string();
    constexpr size_t kMaxBytes = 1 << 20;
    std::string reason;
    bool missing = false;
    const auto text = ReadRegularFile(path, kMaxBytes, &reason, &missing, Links::Follow);
    if (!text) return path + (missing ? " is missing" : " cannot be read: it " + reason);
    std::string unreadable;
    const KeypadSceneData data = KeypadManager::ParseSceneData(*text, KeypadManager::kSceneDataPath, &unreadable);
    if (!unreadable.empty()) return path + " cannot be used: " + unreadable;
    const std::string missingNeeds = KeypadManager::MissingNeeds(data, KeypadNeedsOfTheQuiz());
    if (!missingNeeds.empty()) return path + " cannot be used: " + missingNeeds;
    return std::nullopt;
}

void ReportFatal(const Startup& startup, const std::string& message) {
    std::cerr << message << "\n";
    // Without an open log file the log goes to stderr too, and the message would appear there
    // twice.
    if (startup.log.IsOpen()) LogError(message);
}

std::optional<int> ReadCommandLine(Program program, int argc, const char* const* argv, Startup& s) {
    ParseResult parsed = ParseOptions(program, argc, argv, s.options);
    if (!parsed.run) {
        std::cout << parsed.out;
        std::cerr << parsed.err;
        return parsed.exitCode;
    }
    // The window program's terminal shows what needs attention; --verbose (or a log file)
    // has every line. The driver's scripts check any line, so it shows them all.
    if (program == Program::Game && !s.options.verbose) SetStderrLogLevel(LogLevel::Warning);
    if (!s.options.logFile.empty()) {
        std::string error;
        if (!s.log.Open(s.options.logFile, &error)) {
            std::cerr << ProgramName(program) << ": " << error << "\n";
            return 1;
        }
    }
    s.program = program;
    s.dataDir = s.options.dataDir.empty() ? SqlitePreferenceStore::DefaultDataDirectory() : s.options.dataDir;
    if (s.options.dumpPrefs) return DumpPrefs(s.dataDir, std::cout, std::cerr);
    return std::nullopt;
}

std::optional<int> TakeDataFolder(Startup& s) {
    const std::string name = ProgramName(s.program);
    std::string error;
    if (!SqlitePreferenceStore::EnsureDirectory(s.dataDir, &error)) {
        ReportFatal(s, name + ": cannot use the data directory " + s.dataDir + ": " + error);
        return 1;
    }
    // Started from the desktop menu: nobody sees stderr, so the log goes into the data folder.
    if (s.options.logInDataDir && !s.log.IsOpen() && !OpenDataFolderLog(s.dataDir, s.log, &error))
        LogWarning(error + "; the log goes to stderr");
    std::error_code ec;
    if (!std::filesystem::is_directory(s.options.assetsDir, ec)) {
        ReportFatal(s, name + ": the assets folder " + s.options.assetsDir +
                           " does not exist (give --assets DIR or set VEXLA_ASSETS)");
        return 1;
    }
    // Without its keys no question can be answered, and nothing else leads out of a quiz.
    if (auto problem = KeypadFileProblem(s.options.assetsDir)) {
        ReportFatal(s, name + ": the keypad file " + *problem +
                           "; the quiz cannot be played without it (reinstall the game, or give --assets DIR)");
        return 1;
    }
    switch (s.lock.Take(s.dataDir, &error)) {
        case DataFolderLock::Outcome::Taken:
            s.lock.RemoveStaleTemporaries();
            break;
        case DataFolderLock::Outcome::Busy:
            ReportFatal(s, name + ": " + error);
            return 1;
        case DataFolderLock::Outcome::Failed:
            // An odd file where the lock belongs must not keep a child from playing.
            LogWarning(error + "; starting anyway, but a second copy of the game on this folder would not be noticed");
            break;
    }
    Log(name + " starting: data directory " + s.dataDir + ", assets " + s.options.assetsDir);
    return std::nullopt;
}

std::optional<int> StartUp(Program program, int argc, const char* const* argv, Startup& s) {
    if (auto code = ReadCommandLine(program, argc, argv, s)) return code;
    return TakeDataFolder(s);
}

void ApplySceneOptions(const AppOptions& options) {
    // With no option given the menu keeps its own address, and with no menu yet the option has no
    // effect, so call this after the scene is built.
    if (!options.feedbackUrl.empty() && GameMenuView::instance) GameMenuView::instance->feedbackUrl = options.feedbackUrl;
}

}  // namespace vexla::app
