// Finding the assets of an installed copy beside its executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/InstallPaths.h"
#include "fixtures/ScratchDir.h"

namespace vexla::app {
namespace {

namespace fs = std::filesystem;

TEST(InstallPaths, AssetsAreFoundInShareBesideTheProgramsFolder) {
    const vexla::fixtures::ScratchDir scratch("vexla-install-paths");
    const fs::path prefix = fs::path(scratch.path) / "usr";
    fs::create_directories(prefix / "bin");
    EXPECT_EQ(InstalledAssetsBeside((prefix / "bin").string()), std::nullopt);

    fs::create_directories(prefix / "share" / "vexla-tables");
    EXPECT_EQ(InstalledAssetsBeside((prefix / "bin").string()), (prefix / "share" / "vexla-tables").string());
    // A trailing slash gives the same, normalised folder.
    EXPECT_EQ(InstalledAssetsBeside((prefix / "bin").string() + "/"), (prefix / "share" / "vexla-tables").string());

    // A file of that name is not an assets folder; an unknown program folder finds nothing.
    fs::remove_all(prefix / "share" / "vexla-tables");
    std::ofstream(prefix / "share" / "vexla-tables") << "not a folder";
    EXPECT_EQ(InstalledAssetsBeside((prefix / "bin").string()), std::nullopt);
    EXPECT_EQ(InstalledAssetsBeside(""), std::nullopt);
}

TEST(InstallPaths, ExecutableDirectoryIsThisTestsFolder) {
    const std::string dir = ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(fs::path(dir) / "app_tests")) << dir;
}

}  // namespace
}  // namespace vexla::app
