// The lock that keeps a second copy of the game off a data folder.
#include "platform/store/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using vexla::DataFolderLock;
using Outcome = vexla::DataFolderLock::Outcome;

namespace {

// Gives each test a new empty folder, so a lock file left by one test can't decide the outcome of
// another.
class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vexla-lock-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the pattern
        // is the folder's real name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string LockFile() const { return dir + "/" + DataFolderLock::kFileName; }
    std::string dir;
};

TEST_F(DataFolderLockTest, ASecondCopyIsToldWhoHoldsTheFolderUntilItIsReleased) {
    DataFolderLock first;
    std::string message;
    ASSERT_EQ(first.Take(dir, &message), Outcome::Taken) << message;

    // A second object in the same process is refused as well, so the process named in the message
    // is this one.
    DataFolderLock second;
    EXPECT_EQ(second.Take(dir, &message), Outcome::Busy);
    EXPECT_FALSE(second.Held());
    EXPECT_NE(message.find("already running with the data folder " + dir), std::string::npos) << message;
    EXPECT_NE(message.find("(process " + std::to_string(getpid()) + ")"), std::string::npos) << message;

    first.Release();
    EXPECT_EQ(second.Take(dir, &message), Outcome::Taken) << message;
}

// A copy killed while holding the lock leaves the file behind, with its process id: the
// next start takes the folder all the same.
TEST_F(DataFolderLockTest, ALockLeftByAKilledCopyNeverBlocks) {
    // The child writes one byte once it holds the lock, and the parent's read waits for it.
    // Without this the parent could take the folder first.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock held;
        // _exit ends the child at once, without going back into the test runner or through
        // TearDown, which would remove the folder the parent still uses.
        if (held.Take(dir, nullptr) != Outcome::Taken) _exit(1);
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (;;) pause();
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    DataFolderLock lock;
    std::string message;
    EXPECT_EQ(lock.Take(dir, &message), Outcome::Busy) << "the child holds it while it lives";
    kill(child, SIGKILL);
    // Waits until the child is really gone. kill only sends the signal, so a Take straight after
    // it could still find the folder busy.
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(fs::exists(LockFile()));
    EXPECT_EQ(lock.Take(dir, &message), Outcome::Taken) << message;
    std::ifstream in(LockFile());
    long pid = 0;
    in >> pid;
    EXPECT_EQ(pid, getpid());
}

TEST_F(DataFolderLockTest, ASpecialFileInPlaceOfTheLockFailsWithoutWaiting) {
    for (const bool fifo : {false, true}) {
        std::error_code ec;
        fs::remove_all(LockFile(), ec);
        // Opening a FIFO normally blocks until its other end is opened, so a plain open in Take
        // would hang the test here.
        if (fifo)
            ASSERT_EQ(mkfifo(LockFile().c_str(), 0644), 0);
        else
            fs::create_directory(LockFile());
        DataFolderLock lock;
        std::string message;
        EXPECT_EQ(lock.Take(dir, &message), Outcome::Failed);
        EXPECT_NE(message.find(fifo ? "is not a regular file" : "is a directory"), std::string::npos) << message;
    }
}

TEST_F(DataFolderLockTest, TemporariesOfAnInterruptedWriteAreRemovedOnceTheFolderIsHeld) {
    std::ofstream(dir + "/device-id.tmp-4242") << "0123";
    std::ofstream(dir + "/device-id") << "kept";
    fs::create_directory(dir + "/device-id.tmp-folder");  // not a file we write: left alone
    DataFolderLock lock;
    EXPECT_EQ(lock.RemoveStaleTemporaries(), 0) << "nothing is touched before the folder is ours";
    ASSERT_EQ(lock.Take(dir, nullptr), Outcome::Taken);
    // Of the three entries only device-id.tmp-4242 counts: device-id has no .tmp- part, and
    // device-id.tmp-folder is a directory.
    EXPECT_EQ(lock.RemoveStaleTemporaries(), 1);
    EXPECT_FALSE(fs::exists(dir + "/device-id.tmp-4242"));
    EXPECT_TRUE(fs::exists(dir + "/device-id"));
    EXPECT_TRUE(fs::exists(dir + "/device-id.tmp-folder"));
}

}  // namespace
