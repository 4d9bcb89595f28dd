// The log file and the preference dump of the two executables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/LogFile.h"
#include "app/PrefsDump.h"
#include "platform/Log.h"
#include "platform/fake/FakePlatform.h"
#include "fixtures/ScratchDir.h"

namespace vexla::app {
namespace {

// Checks the log file as it stands on disk and the preference dump as text. The log tests write
// through the global Log functions while a LogFile is open and read the file back here byte by
// byte, line ends and NULs included. An open LogFile takes over the log sink and gives it back
// when destroyed, so scopes and declaration order matter. The dump tests fill a store in memory
// and compare the whole output.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(LogFile, AppendsEveryLineWithItsLevelAndRestoresTheSinkWhenClosed) {
    const vexla::fixtures::ScratchDir scratch("vexla-log-file");
    const std::filesystem::path dir = scratch.path;
    const auto path = dir / "run.log";
    // Existing content shows that opening appends and does not truncate.
    std::ofstream(path) << "earlier run\n";

    // Must exist before the LogFile, so that it is the sink to be restored.
    LogCapture outer;  // stands for stderr
    {
        LogFile file;
        std::string error;
        ASSERT_TRUE(file.Open(path.string(), &error)) << error;
        Log("EventManager firing event with name OnRequestTitleScreen");
        LogWarning("careful");
        LogError("broken");
        // The line is in the file at once, before the file is closed.
        EXPECT_NE(ReadFile(path).find("error: broken\n"), std::string::npos);
    }
    Log("after close");
    EXPECT_EQ(ReadFile(path),
              "earlier run\nEventManager firing event with name OnRequestTitleScreen\nwarning: careful\nerror: broken\n");
    // Lines logged while the file was open went to the file alone.
    EXPECT_EQ(outer.Lines(), std::vector<std::string>{"after close"});
}

// Lines are written by their length: a NUL inside one does not end it there.
TEST(LogFile, ALineWithANulIsWrittenWhole) {
    const vexla::fixtures::ScratchDir scratch("vexla-log-file");
    const auto path = std::filesystem::path(scratch.path) / "run.log";
    {
        LogFile file;
        std::string error;
        ASSERT_TRUE(file.Open(path.string(), &error)) << error;
        // The explicit length, 6 + 1 + 5, is needed: without it the string would end at the NUL.
        LogWarning(std::string("before\0after", 12));
    }
    // 9 characters of prefix, 12 of text and the line end make 22.
    EXPECT_EQ(ReadFile(path), std::string("warning: before\0after\n", 22));
}

TEST(LogFile, AFileThatCannotBeOpenedSaysWhy) {
    LogFile file;
    std::string error;
    EXPECT_FALSE(file.Open("/proc/no-such-dir/run.log", &error));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(error.rfind("cannot open log file /proc/no-such-dir/run.log: ", 0), 0u) << error;
}

TEST(PrefsDump, OneSortedKeyTabValueLinePerKeyWithSeparatorsEscaped) {
    MemoryPreferenceStore store;
    store.SetInt("quizzesCompleted", 3);
    store.SetString("SelectedTables", "2,5,10");
    store.SetString("note", "two\tparts\nand lines\\");
    store.SetString("empty", "");
    store.SetInt("a\tkey", -1);
    // The space after \x1b ends the hex escape, which would otherwise swallow the "de" of "del".
    store.SetString("raw", std::string("nul\0esc\x1b del\x7f", 13));
    std::ostringstream out;
    WritePrefs(store, out);
    // Keys sort by byte, so the capital S comes first. Backslashes are doubled to keep a real one
    // distinct from an escape.
    EXPECT_EQ(out.str(),
              "SelectedTables\t2,5,10\n"
              "a\\tkey\t-1\n"
              "empty\t\n"
              "note\ttwo\\tparts\\nand lines\\\\\n"
              "quizzesCompleted\t3\n"
              "raw\tnul\\x00esc\\x1b del\\x7f\n");

    std::ostringstream none;
    WritePrefs(MemoryPreferenceStore{}, none);
    EXPECT_EQ(none.str(), "");
}

}  // namespace
}  // namespace vexla::app
