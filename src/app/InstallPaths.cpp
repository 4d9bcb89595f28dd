#include "app/InstallPaths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vexla::app {

std::string ExecutableDirectory() {
    std::error_code ec;
    // Linux names the running program's file here, with every symbolic link resolved.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path().string();
}

std::optional<std::string> InstalledAssetsBeside(const std::string& exeDir) {
    if (exeDir.empty()) return std::nullopt;
    const fs::path dir = (fs::path(exeDir) / ".." / "share" / "vexla-tables").lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    return dir.string();
}

}  // namespace vexla::app
