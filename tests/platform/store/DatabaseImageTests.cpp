// The image of a preference database as one file: the last commit with its log folded in,
// taken without touching the game's own files.
#include "platform/store/DatabaseImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/ScratchDir.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace fs = std::filesystem;
using vexla::DatabaseImage;
using vexla::SqlitePreferenceStore;
using vexla::StoreAccess;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class DatabaseImageTest : public ::testing::Test {
protected:
    const vexla::fixtures::ScratchDir dir{"vexla-image"};
    const std::string dbPath = dir / "prefs.sqlite3";
};

TEST_F(DatabaseImageTest, HoldsTheLastCommitWithItsLogAndLeavesTheFilesAlone) {
    SqlitePreferenceStore store(dbPath);
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("sequenceCompletionCount", 3);
    store.SetString("stickercollector_space_rocket", "1");
    store.Commit();
    store.SetInt("sequenceCompletionCount", 4);
    store.Commit();
    store.SetInt("notCommittedYet", 9);
    // The store keeps its commits in the log while it is open: the main file alone lacks them.
    ASSERT_GT(fs::file_size(dbPath + "-wal"), 0u);
    const std::string mainBefore = ReadAll(dbPath), logBefore = ReadAll(dbPath + "-wal");

    std::string error;
    const auto image = DatabaseImage(dbPath, &error);
    ASSERT_TRUE(image) << error;

    // One whole SQLite file: its header, and a size that is a whole number of its pages.
    const std::string bytes(image->begin(), image->end());
    ASSERT_GE(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(0, 16), std::string("SQLite format 3\0", 16));
    const unsigned pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    ASSERT_GE(pageSize, 512u);
    EXPECT_EQ(bytes.size() % pageSize, 0u);
    EXPECT_EQ(ReadAll(dbPath), mainBefore);
    EXPECT_EQ(ReadAll(dbPath + "-wal"), logBefore);

    // Alone in a folder of its own (no log beside it), it reads as the committed values.
    const std::string copyPath = dir / "copy.sqlite3";
    WriteAll(copyPath, bytes);
    SqlitePreferenceStore copy(copyPath, StoreAccess::Inspect);
    EXPECT_TRUE(copy.WasRead()) << copy.Problem();
    EXPECT_EQ(copy.GetInt("sequenceCompletionCount", 0), 4);
    EXPECT_EQ(copy.GetString("stickercollector_space_rocket", ""), "1");
    EXPECT_EQ(copy.GetInt("notCommittedYet", -1), -1);
}

TEST_F(DatabaseImageTest, NoImageOfAMissingOrForeignFile) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file at all
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"not a database", "these are not the bytes of a database, just text that goes on long enough"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove(dbPath, ec);
        if (c.content) WriteAll(dbPath, c.content);
        std::string error;
        EXPECT_FALSE(DatabaseImage(dbPath, &error));
        EXPECT_FALSE(error.empty());
        // Read-only: nothing is made or changed.
        EXPECT_EQ(fs::exists(dbPath), c.content != nullptr);
        if (c.content) {
            EXPECT_EQ(ReadAll(dbPath), c.content);
        }
    }
}

}  // namespace
