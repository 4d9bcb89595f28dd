// Files of the data folder are opened as regular files only, never through a link and never
// waiting on a FIFO; a file the user names may be reached through a link.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fixtures/ScratchDir.h"
#include "platform/SafeFiles.h"

namespace vexla::testing {
namespace {

namespace fs = std::filesystem;

std::string Content(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SafeFiles, ALinkInPlaceOfAFileIsRefusedAndItsTargetLeftAlone) {
    fixtures::ScratchDir dir("vexla-safe");
    std::ofstream(dir / "elsewhere") << "precious";
    fs::create_symlink(dir / "elsewhere", dir / "vexla.lock");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    for (const char* name : {"vexla.lock", "dangling"}) {
        SCOPED_TRACE(name);
        std::string reason;
        EXPECT_EQ(OpenRegularFile(dir / name, O_RDWR | O_CREAT | O_TRUNC, &reason), -1);
        EXPECT_EQ(reason, "is a symbolic link");
        EXPECT_EQ(NotAPlainFile(dir / name), "is a symbolic link");
        EXPECT_FALSE(ReadRegularFile(dir / name, 100, &reason));
    }
    EXPECT_EQ(Content(dir / "elsewhere"), "precious");
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << "nothing was made where the link points";

    // A file the user names (a script) may be a link.
    std::string reason;
    EXPECT_EQ(ReadRegularFile(dir / "vexla.lock", 100, &reason, nullptr, Links::Follow), "precious");
}

TEST(SafeFiles, AFifoOrAFolderIsRefusedAtOnce) {
    fixtures::ScratchDir dir("vexla-safe");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_directory(dir / "folder");
    for (const auto links : {Links::Refuse, Links::Follow}) {
        std::string reason;
        EXPECT_EQ(OpenRegularFile(dir / "fifo", O_WRONLY | O_APPEND, &reason, 0644, nullptr, links), -1);
        EXPECT_EQ(reason, "is not a regular file");
        EXPECT_FALSE(ReadRegularFile(dir / "fifo", 100, &reason, nullptr, links));
        EXPECT_EQ(OpenRegularFile(dir / "folder", O_RDONLY, &reason, 0644, nullptr, links), -1);
        EXPECT_EQ(reason, "is a directory");
    }
    EXPECT_EQ(NotAPlainFile(dir / "fifo"), "is not a regular file");
    EXPECT_EQ(NotAPlainFile(dir / "folder"), "is a directory");
    EXPECT_EQ(NotAPlainFile(dir / "absent"), "");
    std::ofstream(dir / "plain") << "x";
    EXPECT_EQ(NotAPlainFile(dir / "plain"), "");
}

}  // namespace
}  // namespace vexla::testing
