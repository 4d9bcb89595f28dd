#pragma once
// Helpers shared by the SDL machine's tests.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vexla::testing {

// A fresh folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vexla-sdl-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return (std::filesystem::path(path) / name).string(); }
    std::string path;
};

}  // namespace vexla::testing
